// The whole run of the program: platform start, start-up, batch switches or the menu,
// and the end with its exit code.
#pragma once

// What the executable's main does; returns the exit code.
int tlvmain(int argc, char** argv);

// True when the command line asks for the menu (no argument, or "/ZADOR" first).
bool menumode(int argc, char** argv);
