// Other programs: the companion that replaces TLVFiler at its end, and the operator's
// external viewers, run without a shell with the terminal handed over to them.
#pragma once

#include <string>

// Restores the terminal and replaces this program by the one at the Linux path, with
// only its name as argument. Returns -1 when that fails, the terminal taken back.
int processreplace(const std::string& linuxpath);

// Runs a viewer and waits for it: `program` is looked up along PATH (as given, then in
// lower case; a name with "/" is used as it is), its arguments are the blank-separated
// words of `arguments` followed by `linuxfile` as one last argument. The terminal is in
// cooked mode on the normal screen, cleared, meanwhile and the screen is drawn again
// afterwards. With a terminal and a `closing` text, that text is written under the
// viewer's output on the normal screen and a key is awaited there first. Returns the
// program's exit status, or -1 when it could not be started.
int processview(const std::string& program, const std::string& arguments,
                const std::string& linuxfile, const std::string& closing = "");

// The path along PATH of an executable file of that name, or "" (the rules above).
std::string processfind(const std::string& program);
