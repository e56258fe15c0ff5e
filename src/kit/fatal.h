// The report of an internal error, which ends the program with exit status 1.
#pragma once

[[noreturn]] void fatalerror(const char* routine, const char* message, const char* file, int line);
