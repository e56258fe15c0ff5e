// Finding one directory entry: the program's find-first transfer area and the drive test.
#pragma once

#include "platform/dos.h"

// The transfer area of the last findentry; callers read the size and date of the
// match from here. (The type is `struct findarea` of platform/dos.h.)
extern struct findarea findarea;

// DOS find-first with the attribute mask 1Fh: the attribute byte of the first match,
// or -1 when nothing matches.
int findentry(const char* path);

// 0 when the drive letter names a valid drive, 1 when it does not.
int drivevalid(char letter);
