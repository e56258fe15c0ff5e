// One TLVFiler per board: a lock on a file in the host's directory, taken before any
// file of the board is read or written and held until the program ends.
#pragma once

#include <string>

// The lock file's name in the host's directory. Not a DOS name, so that no directory
// search of the program (or a listing of the host) ever shows it.
extern const char* const BOARDLOCK_NAME;  // ".tlvfiler.lock"

// Take the lock in `hostdir` (a Linux directory). 0 when this run holds it (or the
// directory cannot hold a lock file at all, as on a read-only board); -1 with a message
// naming the lock file in `why` when another run holds it. A symbolic link in the lock
// file's place is replaced by the lock file, never written through. The lock goes with the
// descriptor: it is released when the program ends or replaces itself.
int lockboard(const std::string& hostdir, std::string& why);

// True while this run holds the lock: no other run works in the host's directory.
bool boardlocked();

// Give the lock up (for tests; the end of the program releases it anyway).
void unlockboard();
