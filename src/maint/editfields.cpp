#include <cstdio>
#include <cstring>
#include <string>

#include "kit/fields.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/listingdate.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "maint/chkconfdir.h"
#include "maint/editlisting.h"
#include "maint/editstate.h"
#include "maint/namecheck.h"
#include "maint/showpage.h"

int editstate::screenrow() const {
    return PAGE_FIRSTROW + row;
}

namespace {

enum : int { COL_CONF, COL_DIR, COL_NAME, COL_DATE, COL_DESC };

constexpr int TEXT_WIDTH = 78;

// The line goes on in a LINE_MORE record: the blanks at the end of this one are inside
// the line, and taking them away would join its words across the break.
bool continued(const editstate& s) {
    fileentry next;
    return s.current() + 1 < reccount && virtfetch(s.current() + 1, &next) == 0 &&
           next.kind == LINE_MORE;
}

// A target conference as the Cnf field starts: its digits, or X for off-line.
void conftext(uint8_t conf, char* out, size_t size) {
    if (conf == CONF_OFFLINE)
        std::snprintf(out, size, "X");
    else
        std::snprintf(out, size, "%u", conf);
}

void editconf(editstate& s) {
    entryfields& e = s.rec.ent;
    const uint8_t oldconf = e.toconf;
    const uint16_t olddir = e.todir;
    char start[4], first[4];
    conftext(e.toconf, first, sizeof first);
    std::memcpy(start, first, sizeof start);
    for (bool again = false;; again = true) {
        char typed[3];
        if (again) field.undo = first;
        inputstr(3, s.screenrow(), 2, "", start, typed, markcolumn, 1, 1, 346);
        if (typed[0] == 'X') {
            e.toconf = CONF_OFFLINE;
            e.todir = 0;
            printat(6, s.screenrow(), "  0", uicolors[11]);
            break;
        }
        e.toconf = static_cast<uint8_t>(textvalue(typed));
        char shown[4];
        std::snprintf(shown, sizeof shown, "%2d", e.toconf);
        printat(3, s.screenrow(), shown, uicolors[11]);
        if (chkconf(e.toconf)) break;
        conftext(e.toconf, start, sizeof start);
    }
    s.linechanged = e.toconf != oldconf || e.todir != olddir;
}

void editdir(editstate& s) {
    entryfields& e = s.rec.ent;
    const uint16_t olddir = e.todir;
    // The record is packed: the field editor works on an aligned copy.
    int16_t value = static_cast<int16_t>(e.todir);
    char first[8];
    std::snprintf(first, sizeof first, "%d", value);
    for (bool again = false;; again = true) {
        if (again) field.undo = first;
        inputnum(6, s.screenrow(), 3, "", &value, 'I', 347);
        e.todir = static_cast<uint16_t>(value);
        if (chkdir(e.toconf, value)) break;
    }
    s.linechanged = e.todir != olddir;
}

// A text field of an entry: trailing blanks go unless `keepblanks`; true when the value
// changed.
bool edittext(int col, int row, int width, char* value, const uint8_t* chars, int upcase, int help,
              bool keepblanks = false) {
    char typed[TEXT_WIDTH + 1];
    inputstr(col, row, width, "", value, typed, chars, upcase, 1, help);
    if (!keepblanks) striptrailing(typed, ' ');
    if (std::strcmp(typed, value) == 0) return false;
    std::strcpy(value, typed);
    return true;
}

// A changed name must be a DOS file name: the apply step renames and moves by it.
void editname(editstate& s) {
    entryfields& e = s.rec.ent;
    char start[ENTRYNAME_MAX + 1];
    std::memcpy(start, e.name, sizeof start);
    bool refused = false;
    for (;;) {
        char typed[ENTRYNAME_MAX + 1];
        if (refused) field.undo = e.name;
        inputstr(10, s.screenrow(), 12, "", start, typed, filenamechars, 1, 1, 348);
        striptrailing(typed, ' ');
        if (std::strcmp(typed, e.name) == 0) break;
        if (acceptname(typed)) {
            std::memcpy(e.name, typed, sizeof e.name);
            s.linechanged = true;
            break;
        }
        std::memcpy(start, typed, sizeof start);
        refused = true;
    }
    if (refused) clearnamenotice();
}

void editdate(editstate& s) {
    entryfields& e = s.rec.ent;
    const uint16_t olddate = e.date;
    char start[DATETEXT_SIZE], first[DATETEXT_SIZE];
    datetext(e.date, first);
    std::memcpy(start, first, sizeof start);
    for (bool again = false;; again = true) {
        char typed[DATETEXT_SIZE];
        if (again) field.undo = first;
        inputstr(24, s.screenrow(), 8, "", start, typed, markcodes, 1, 1, 349);
        const uint16_t date = packdate(typed);
        if (date != 0) {
            e.date = date;
            break;
        }
        beep();
        std::memcpy(start, typed, sizeof start);
    }
    char shown[DATETEXT_SIZE];
    printat(24, s.screenrow(), datetext(e.date, shown), uicolors[11]);
    s.linechanged = e.date != olddate;
}

// Text and secondary lines: 78 columns are edited; what a longer text holds past them is
// kept, so that moving through a line loses nothing.
void editline(editstate& s) {
    const bool secondary = s.rec.kind == LINE_SECONDARY;
    char* text = secondary ? s.rec.sec.text : s.rec.txt.text;
    const size_t room = (secondary ? sizeof s.rec.sec.text : sizeof s.rec.txt.text) - 1;
    char start[TEXT_WIDTH + 1];
    std::snprintf(start, sizeof start, "%.78s", text);
    std::string next;
    bool refused = false;
    for (;;) {
        char typed[TEXT_WIDTH + 1];
        if (refused) field.undo = text;
        inputstr(1, s.screenrow(), TEXT_WIDTH, "", start, typed, anychars, 0, 1, 351);
        next = typed;
        if (std::strlen(text) > TEXT_WIDTH) next += text + TEXT_WIDTH;
        if (!continued(s))
            while (!next.empty() && next.back() == ' ') next.pop_back();
        if (next.size() > room) next.resize(room);
        // A line filled in as an entry (Alt-I's guide) reads as one at the next load.
        if (next == text || acceptentrytext(next.c_str())) break;
        std::memcpy(start, typed, sizeof start);
        refused = true;
    }
    if (refused) clearnamenotice();
    const int index = s.current();
    if (std::strchr(text, '|') == nullptr && next.find('|') != std::string::npos) {
        if (index < barfirst) barfirst = static_cast<uint16_t>(index);
        if (index > barlast) barlast = static_cast<uint16_t>(index);
    }
    showtextline(next.c_str(), s.screenrow());
    if (next == text) return;
    std::memcpy(text, next.c_str(), next.size() + 1);
    s.linechanged = true;
}

}  // namespace

void editcolumn(editstate& s) {
    if (s.rec.kind != LINE_ENTRY) {
        editline(s);
        return;
    }
    entryfields& e = s.rec.ent;
    switch (s.entrycol) {
        case COL_CONF:
            editconf(s);
            break;
        case COL_DIR:
            editdir(s);
            break;
        case COL_NAME:
            editname(s);
            break;
        case COL_DATE:
            editdate(s);
            break;
        default:
            s.linechanged = edittext(34, s.screenrow(), 45, e.desc, anychars, 0, 350, continued(s));
            break;
    }
}
