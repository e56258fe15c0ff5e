// The state of one listing editor call, shared by its loop, its field edits and its keys.
#pragma once

#include "listing/entry.h"

constexpr int ENTRY_LASTCOL = 4;  // Cnf, Dir, File Name, Date, Description

struct editstate {
    const char* subdir;
    const char* pathlist;
    int conf, dir;  // the listing being edited
    int top = 0;    // line on the first page row
    int row = 0;    // cursor row within the page, 0-14
    int entrycol = 0;
    int textcol = 0;  // always 0: text lines have one column
    bool modified = false;
    bool linechanged = false;
    bool redraw = false;
    int lines = 0;    // lines of the listing (a long line's LINE_MORE records are part of it)
    int topline = 0;  // lines that begin above the page
    int countedrecords = -1, countedtop = 0;  // what lines and topline were counted for
    fileentry rec{};                          // the current line, as fetched at the top of the pass

    int current() const { return top + row; }
    int screenrow() const;
};

// Edits the current column of the current line (s.rec) in place on the screen; conference,
// DIR and date are edited again until valid. Sets s.linechanged when the value changed.
void editcolumn(editstate& s);

// Acts on the key that ended the field edit (keystate), as the editor's key table says.
void editkey(editstate& s);
