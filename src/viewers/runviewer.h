// The operator's own viewer program for a file, run with the terminal handed over.
#pragma once

// `command` is a program name, optionally followed by a blank and further arguments;
// the program gets those words and the Linux path of the DOS file `path` as its last
// argument, without a shell. Then "View completed.  Press any key to continue..." and
// a key. The caller saves and restores the screen.
void runviewer(const char* command, const char* path);
