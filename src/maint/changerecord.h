// The records of the work list that say what a run did to files, as the undo and the
// delete step read them.
#pragma once

#include <cstdint>
#include <string>

#include "listops/filestamp.h"

// One record taken apart: "=%c SOURCE to DEST[ STAMP]" for moves (%c "=") and copies
// ("+"), "=d PATH STAMP OLDDATE" for a re-date, "=n PATH STAMP" for a listing the run made.
// Paths hold no blanks, so each ends at the first blank after it.
struct changerecord {
    char kind = 0;
    std::string source;  // the file's first path (the only one of "=d" and "=n")
    std::string dest;
    bool stamped = false;
    filestamp stamp;  // the file as the run left it
    uint16_t olddate = 0;
};

// False when `line` is no such record. The paths are taken even when what follows them
// is not whole: `dest` then still says where a move or copy put its file.
bool parsechange(const std::string& line, changerecord& out);
