// Trimming of fixed text fields and the trailing backslash of directory paths.
#pragma once

#include <cstddef>
#include <string>

void stripleading(char* text, char ch);   // remove every leading ch
void striptrailing(char* text, char ch);  // remove every trailing ch

// Append "\" when the path is non-empty and does not end with one. `size` is the size
// of the buffer; a path that has no room left stays unchanged.
void addslash(char* path, size_t size);
template <size_t N>
void addslash(char (&path)[N]) {
    addslash(path, N);
}

// `dir` and `name` joined with one "\" between them, whatever `dir` ends with: a
// directory field that is full holds no final backslash. An empty `dir`, or one that
// ends in "\", "/" or ":" (a drive's current directory), gets none.
std::string joinpath(const char* dir, const char* name);

// Upper-casing as DOS folds names: ASCII letters only, other bytes unchanged.
void upcase(char* text);

// The path with ASCII letters upper-cased: DOS names ignore case, so two spellings of
// one file or directory compare equal in this form.
std::string pathkey(const char* path);

// Copy at most size - 1 characters of text into out (size bytes), NUL-terminated. The
// text ends at its NUL or after size - 1 characters, so a fixed field of a record
// without a NUL is read no further.
void copytext(char* out, size_t size, const char* text);
template <size_t N>
void copytext(char (&out)[N], const char* text) {
    copytext(out, N, text);
}
