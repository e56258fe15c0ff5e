// The report of an internal error, which ends the program with exit status 1.
#pragma once

#include <string>

[[noreturn]] void fatalerror(const char* routine, const char* message, const char* file, int line);

// The end of a run that cannot go on: the terminal restored, `text` (may be empty) left on
// its own screen and on standard error, exit status 1.
[[noreturn]] void endrun(const std::string& text);
