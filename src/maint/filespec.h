// File names and specifications in the fixed 12-character form in which locate
// compares them: 8 characters of name, a point, 3 of extension, upper case,
// blank-padded, a trailing "*" of either part turned into "?" to the part's end.
#pragma once

constexpr int NORMNAME_SIZE = 13;  // the 12-character form and its terminator

// Rewrites `name` in place; the buffer must hold NORMNAME_SIZE bytes. Names longer than
// 12 characters, or with more than 8 before the point, are left as they are.
void normname(char* name);

// 1 when `spec` matches `name` position by position over the 12 characters and the
// terminator; a "?" in `spec` matches any character of `name` but not its end.
int wildmatch(const char* spec, const char* name);
