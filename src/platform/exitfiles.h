// Files that must not outlive the run (the record store's swap files): removed when the
// program ends, normally, through exit() or by a signal that ends it.
#pragma once

#include <string>

// Remember a Linux path to remove at the end; false when the table is full or the path
// too long (the file is then only removed by its owner).
bool exitfileadd(const std::string& hostpath);
// The owner removed the file itself: forget it.
void exitfileforget(const std::string& hostpath);
// Removes every remembered file. Async-signal-safe: the terminal's signal handlers call it.
void exitfilesremove();
