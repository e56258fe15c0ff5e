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
#include "maint/longline.h"
#include "maint/namecheck.h"
#include "maint/showpage.h"

int editstate::screenrow() const {
    return PAGE_FIRSTROW + row;
}

namespace {

enum : int { COL_CONF, COL_DIR, COL_NAME, COL_DATE, COL_DESC };

constexpr int TEXT_WIDTH = 78;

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

// Where a row's piece of its line is edited: an entry's description, the first row of
// another line, or a LINE_MORE row.
struct piecefield {
    int col, width, help;
};

piecefield fieldof(const fileentry& rec) {
    if (rec.kind == LINE_ENTRY) return {34, ENTRYDESC_MAX, 350};
    if (rec.kind == LINE_MORE) return {MOREROW_COL, MOREROW_WIDTH, 351};
    return {1, LINEROW_WIDTH, 351};
}

// The part of its line's editable text that a record holds.
std::string piece(const fileentry& rec) {
    if (rec.kind == LINE_ENTRY) return rec.ent.desc;
    return rec.kind == LINE_SECONDARY ? rec.sec.text : rec.txt.text;
}

// Where the piece of record `index` begins in the editable text of its line.
size_t pieceoffset(int head, int index) {
    size_t offset = 0;
    fileentry rec;
    for (int i = head; i < index; ++i)
        if (virtfetch(i, &rec) == 0) offset += piece(rec).size();
    return offset;
}

// The edited field as text of the line: the blanks Del and Backspace pulled in at its end
// are no part of it (the line got shorter), what insert-mode typing pushed off it is.
std::string fieldpiece(const char* typed) {
    std::string text = typed;
    for (int n = field.pulled; n > 0 && !text.empty() && text.back() == ' '; --n) text.pop_back();
    return text + field.spilled;
}

// The description of an entry, or a row of another line. A line that continues in
// LINE_MORE records is edited as one text: what a row's edit adds or removes moves the
// rest of the line along its rows, so that every character stays in reach and Del
// shortens the line.
void editpiece(editstate& s) {
    const int index = s.current();
    const int head = linehead(index);
    const int end = lineend(index);
    fileentry headrec = s.rec;
    if (head != index) virtfetch(head, &headrec);
    const std::string before = linetext(headrec, head);
    const std::string own = piece(s.rec);
    const size_t offset = pieceoffset(head, index);
    const piecefield f = fieldof(s.rec);
    const std::string hidden = own.size() > static_cast<size_t>(f.width) ? own.substr(f.width) : "";
    const std::string after = before.substr(offset + own.size());
    char first[TEXT_WIDTH + 1], start[TEXT_WIDTH + 1];
    std::snprintf(first, sizeof first, "%.*s", f.width, own.c_str());
    std::memcpy(start, first, sizeof start);
    std::string line, edited;
    bool refused = false;
    for (;;) {
        char typed[TEXT_WIDTH + 1];
        if (refused) field.undo = first;
        inputstr(f.col, s.screenrow(), f.width, "", start, typed, anychars, 0, 1, f.help);
        edited = fieldpiece(typed);
        line = before.substr(0, offset) + edited + hidden + after;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // A line filled in as an entry (Alt-I's guide) reads as one at the next load.
        if (line == before || headrec.kind != LINE_TEXT || acceptentrytext(line.c_str())) break;
        std::memcpy(start, typed, sizeof start);
        refused = true;
    }
    if (refused) clearnamenotice();
    if (line == before) {
        if (s.rec.kind != LINE_ENTRY) showrow(s.rec, s.screenrow());
        return;
    }
    if (s.rec.kind != LINE_ENTRY && own.find('|') == std::string::npos &&
        edited.find('|') != std::string::npos) {
        if (index < barfirst) barfirst = static_cast<uint16_t>(index);
        if (index > barlast) barlast = static_cast<uint16_t>(index);
    }
    storeline(head, headrec, line);
    s.modified = true;
    const int newend = lineend(head);
    // The row edited may be gone with the text it held: the cursor goes to the line's end.
    for (int k = s.current() - newend; k > 0; --k) {
        if (s.row > 0)
            --s.row;
        else
            --s.top;
    }
    virtfetch(s.current(), &s.rec);
    if (end != head || newend != head)
        s.redraw = true;
    else if (s.rec.kind != LINE_ENTRY)
        showrow(s.rec, s.screenrow());
}

}  // namespace

void editcolumn(editstate& s) {
    if (s.rec.kind != LINE_ENTRY) {
        editpiece(s);
        return;
    }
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
            editpiece(s);
            break;
    }
}
