#include "maint/editlisting.h"

#include <cstdio>
#include <cstring>

#include "kit/fields.h"
#include "kit/frame.h"
#include "kit/scroll.h"
#include "kit/video.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/editstate.h"
#include "maint/showpage.h"

uint16_t barfirst = 0xFFFF;
uint16_t barlast = 0;

namespace {

// The editor's keys that end a field: F2-F9 and the Alt letters, codes 10-27; the last,
// Alt-R, puts the description from the file's FILE_ID.DIZ on the entry.
constexpr hotkey EDITOR_HOTKEYS[] = {
    {0x3C, 10}, {0x3D, 11}, {0x3E, 12}, {0x3F, 13}, {0x40, 14}, {0x41, 15},
    {0x42, 16}, {0x43, 17}, {0x1E, 18}, {0x20, 19}, {0x21, 20}, {0x17, 21},
    {0x26, 22}, {0x19, 23}, {0x1F, 24}, {0x2F, 25}, {0x2C, 26}, {0x13, 27},
};
constexpr int EDITOR_HOTKEY_COUNT = sizeof EDITOR_HOTKEYS / sizeof EDITOR_HOTKEYS[0];
static_assert(EDITOR_HOTKEY_COUNT == 18 && EDITOR_HOTKEY_COUNT <= HOTKEY_COUNT);

const char* const HELP_LINES[] = {
    " F2=Info         F7=Remove(0)  ESC=Exit     Alt-L=Loc File  Alt-V=View ARC    ",
    " F3/F4=Up/Lower  F8=Copy Only  Alt-F=Space  Alt-Z=Loc Text  Alt-I=Insert Line ",
    " F5/F6=Text/File F9=Delete     F10=Undo     Alt-A=Again     Alt-D=Delete Line ",
};

constexpr char RULE = '\xC4';

void drawscreen(const char* title) {
    if (title == nullptr) title = "";
    clsattr(uicolors[0]);
    mainframe("Edit DIR File", "");
    // Right-aligned to end in column 78: a title of 10 characters starts in column 69.
    printat(79 - static_cast<int>(std::strlen(title)), 3, title, uicolors[10]);
    printat(2, 3, "Cnf Dir  File Name      Date    Description", uicolors[13]);
    char rule[79];
    std::memset(rule, RULE, 78);
    rule[78] = '\0';
    printat(1, 4, rule, uicolors[10]);
    printat(1, 20, rule, uicolors[10]);
    clearbox(1, 21, 78, 23, uicolors[14]);
    for (int i = 0; i < 3; ++i) printat(1, 21 + i, HELP_LINES[i], uicolors[14]);
}

void sethotkeys() {
    for (int i = 0; i < EDITOR_HOTKEY_COUNT; ++i) hotkeys[i] = EDITOR_HOTKEYS[i];
}

// Without this, the editor's keys would stay in the shared table after it closes.
void clearhotkeys() {
    for (int i = 0; i < EDITOR_HOTKEY_COUNT; ++i) hotkeys[i] = hotkey{};
}

bool beginsline(int index) {
    fileentry rec;
    return virtfetch(index, &rec) != 0 || rec.kind != LINE_MORE;
}

// The counter counts the lines of the file: the rest of a long line is no line of its own.
// All of them, and those that begin above the page. LINE_MORE records come and go only
// with records, so while the record count stays, only the page's move is counted.
void countlines(editstate& s) {
    if (reccount != s.countedrecords) {
        s.lines = s.topline = 0;
        for (int i = 0; i < reccount; ++i) {
            if (!beginsline(i)) continue;
            ++s.lines;
            if (i < s.top) ++s.topline;
        }
        s.countedrecords = reccount;
    } else if (s.top == 0) {
        s.topline = 0;  // also after a sort, which moves records
    } else {
        for (int i = s.countedtop; i < s.top; ++i) s.topline += beginsline(i) ? 1 : 0;
        for (int i = s.top; i < s.countedtop; ++i) s.topline -= beginsline(i) ? 1 : 0;
    }
    s.countedtop = s.top;
}

// Counter, scale and the row's fixed cells for the line about to be edited.
void showcurrent(const editstate& s) {
    int line = s.topline;  // from 1: the line the current record belongs to
    for (int i = s.top; i <= s.current(); ++i)
        if (beginsline(i)) ++line;
    scaleshow(line - 1, s.lines - 1);
    char counter[32];
    std::snprintf(counter, sizeof counter, "Line %5u of %5u", static_cast<unsigned>(line),
                  static_cast<unsigned>(s.lines));
    printat(60, 1, counter, uicolors[13]);
    if (s.rec.kind == LINE_ENTRY) {
        char sizebox[24];
        std::snprintf(sizebox, sizeof sizebox, "\xB4size:%8ld\xC3",
                      static_cast<long>(s.rec.ent.size));
        printat(18, 20, sizebox, uicolors[10]);
        showmark(s.rec.ent.mark, s.screenrow());
        printat(2, s.screenrow(), foundletter(s.rec.ent.found), uicolors[13]);
    } else {
        printat(18, 20, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4",
                uicolors[10]);
    }
}

}  // namespace

int editlisting(const char* title, const char* subdir, const char* pathlist, int conf, int dir) {
    if (reccount == 0) {
        const fileentry empty{};
        if (virtstore(0, &empty) != 0) return 0;
        reccount = 1;
    }
    drawscreen(title);
    barfirst = 0xFFFF;
    barlast = 0;
    editstate s;
    s.subdir = subdir;
    s.pathlist = pathlist;
    s.conf = conf;
    s.dir = dir;
    showpage(0);
    countlines(s);
    sethotkeys();
    keystate = KS_NONE;
    cursorshape(1);
    showstatus();
    while (keystate != KS_ESC) {
        s.redraw = false;
        s.linechanged = false;
        virtfetch(s.current(), &s.rec);
        showcurrent(s);
        editcolumn(s);
        if (s.linechanged) {
            virtupdate(s.current(), &s.rec);
            s.modified = true;
        }
        editkey(s);
        if (s.redraw) {
            showpage(s.top);
            countlines(s);
        }
    }
    clearhotkeys();
    return s.modified ? 1 : 0;
}
