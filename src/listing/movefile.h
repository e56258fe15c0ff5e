// Moving a file between directories and drives.
#pragma once

#include <string>

#include "listing/pathcheck.h"

// A move whose paths were checked and, when the destination existed, whose overwrite the
// operator agreed to.
struct moveplan {
    char source[CHECKPATH_SIZE];
    char target[CHECKPATH_SIZE];  // the destination, its name spelled as given, or as the
                                  // source's when it keeps the source's name
    bool same;                    // both name one file: nothing to do
    bool replace;                 // the destination exists and is to give way
};

// A move that copied the file but could not delete the source: it now exists twice.
constexpr int MOVE_SOURCEKEPT = 6;

// Check both paths (telling the operator what is wrong) and ask "Overwrite with new file"
// when the destination exists. 0 to go ahead, else what movefile returns.
int moveprepare(const char* src, const char* dst, moveplan* plan);

// The move itself: a rename on one drive, else a copy and the source deleted after it. An
// agreed destination is replaced by the rename or the finished copy, never deleted before.
// 0, MOVE_SOURCEKEPT, or a copy result (3, 4, 5, -1).
int movecarry(const moveplan& plan);

// moveprepare and movecarry: 0 moved, -1 declined (existing destination kept), or the
// checkpath result that stopped it (2, 3, 4, 5), or a copy result (3, 4, 5, -1 an open
// failed), or MOVE_SOURCEKEPT.
int movefile(const char* src, const char* dst);

// True when both paths name one Linux file (two drive letters can map one directory).
bool samefile(const char* a, const char* b);

// `path` with its file name spelled as the Linux file it names (unchanged when there is
// none): recorded so, an undo gives a file back the spelling it had.
std::string spelledname(const char* path);

// `dst` with its file name spelled as the Linux name of `src` when both are one DOS name
// (other software of the board reaches the file by that spelling); else `dst` unchanged.
std::string samespelling(const char* src, const char* dst);
