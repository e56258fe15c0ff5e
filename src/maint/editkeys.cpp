#include <cstring>
#include <string>

#include "kit/asksave.h"
#include "kit/fields.h"
#include "kit/scroll.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/listingdate.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "listops/comparelines.h"
#include "listops/freespace.h"
#include "maint/editdiz.h"
#include "maint/editlines.h"
#include "maint/editstate.h"
#include "maint/locate.h"
#include "maint/longline.h"
#include "maint/showpage.h"
#include "setup/direditor.h"
#include "viewers/viewfile.h"

namespace {

// keystate codes of the editor's hot keys.
enum : int {
    EK_INFO = 10,
    EK_UPPER,
    EK_LOWER,
    EK_TOTEXT,
    EK_TOENTRY,
    EK_REMOVE,
    EK_COPYONLY,
    EK_DELETE,
    EK_AGAIN,
    EK_DELLINE,
    EK_SPACE,
    EK_INSLINE,
    EK_LOCFILE,
    EK_PROCESS,
    EK_SORT,
    EK_VIEW,
    EK_LOCTEXT,
    EK_READDIZ,
};

constexpr int COL_NAME = 2;
constexpr int COL_DESC = 4;

// ASCII letters only, as upcase folds them.
void lowcase(char* text) {
    for (; *text != '\0'; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
}

bool isentry(const editstate& s) {
    return s.rec.kind == LINE_ENTRY;
}

// The rest of a long line is only text of that line: converting or marking it would
// split the line.
bool ismore(const editstate& s) {
    return s.rec.kind == LINE_MORE;
}

void writeback(editstate& s) {
    s.modified = true;
    virtupdate(s.current(), &s.rec);
}

void scroll(editstate& s) {
    const bool entry = isentry(s);
    if (scrollpos(&s.row, &s.top, entry ? &s.entrycol : &s.textcol, reccount,
                  entry ? ENTRY_LASTCOL : 0, PAGE_ROWS))
        s.redraw = true;
}

// F3/F4: the name or description of an entry, the whole text of other lines.
void changecase(editstate& s, bool upper) {
    char* text = nullptr;
    if (isentry(s)) {
        if (s.entrycol == COL_NAME) text = s.rec.ent.name;
        if (s.entrycol == COL_DESC) text = s.rec.ent.desc;
    } else {
        text = s.rec.kind == LINE_SECONDARY ? s.rec.sec.text : s.rec.txt.text;
    }
    if (text == nullptr) return;
    const std::string before = text;
    if (upper)
        upcase(text);
    else
        lowcase(text);
    if (before != text) writeback(s);
}

// F7, F8, F9 on an entry: the mark is set, or cleared when it was already this one.
void togglemark(editstate& s, uint16_t mark) {
    if (!isentry(s)) return;
    entryfields& e = s.rec.ent;
    e.mark = e.mark == mark ? uint16_t{MARK_NONE} : mark;
    if (mark == MARK_REMOVE) {
        e.date = e.mark == MARK_REMOVE ? DATE_DELETED : e.olddate;
        char date[DATETEXT_SIZE];
        printat(24, s.screenrow(), datetext(e.date, date), uicolors[11]);
    }
    writeback(s);
    showmark(e.mark, s.screenrow());
}

// A line goes with the rest of it; a LINE_MORE record alone is only that piece of text.
// The last record goes first, so a failed removal never leaves a piece without its line.
void deletecurrent(editstate& s) {
    const int end = ismore(s) ? s.current() : lineend(s.current());
    if (reccount < 2 + end - s.current()) {
        beep();
        return;
    }
    for (int i = end; i >= s.current(); --i) {
        const int before = reccount;
        deleteline(i);
        if (reccount == before) break;
    }
    if (s.current() >= reccount) {
        keystate = KS_UP;
        scrollpos(&s.row, &s.top, &s.textcol, reccount, 0, PAGE_ROWS);
    }
    s.redraw = true;
    s.modified = true;
}

// The new line follows the whole current line, and the cursor goes onto it.
void insertafter(editstate& s) {
    const int end = lineend(s.current());
    insertline(end);
    s.redraw = true;
    s.modified = true;
    for (int k = s.current(); k <= end; ++k) {
        keystate = KS_DOWN;
        scrollpos(&s.row, &s.top, &s.entrycol, reccount, ENTRY_LASTCOL, PAGE_ROWS);
    }
}

void view(editstate& s) {
    if (s.rec.kind == LINE_TEXT || ismore(s)) {
        beep();
        return;
    }
    char name[sizeof s.rec.ent.name];
    std::memcpy(name, isentry(s) ? s.rec.ent.name : s.rec.sec.ownername, sizeof name);
    viewfile(name, s.subdir, s.pathlist);
    keystate = KS_NONE;
}

void leave(editstate& s) {
    if (!s.modified) return;
    // The question's own field leaves keystate at the key that closed it.
    switch (asksave("Exit DIR File Editor")) {
        case 'Y':
            keystate = KS_ESC;
            break;
        case 'A':
            s.modified = false;
            keystate = KS_ESC;
            break;
        default:
            keystate = KS_NONE;
    }
}

}  // namespace

void editkey(editstate& s) {
    if (ismore(s) && keystate >= EK_TOTEXT && keystate <= EK_DELETE) {
        beep();
        keystate = KS_NONE;
        return;
    }
    switch (keystate) {
        case KS_ESC:
            leave(s);
            break;
        case EK_INFO:
            direditor(s.conf, 1);
            keystate = KS_NONE;
            break;
        case EK_UPPER:
        case EK_LOWER:
            changecase(s, keystate == EK_UPPER);
            break;
        case EK_TOTEXT:
            entrytotext(s.current());
            s.modified = s.redraw = true;
            break;
        case EK_TOENTRY:
            texttoentry(s.current(), s.conf, s.dir);
            s.modified = s.redraw = true;
            break;
        case EK_REMOVE:
            togglemark(s, MARK_REMOVE);
            break;
        case EK_COPYONLY:
            togglemark(s, MARK_COPY);
            break;
        case EK_DELETE:
            togglemark(s, MARK_DELETE);
            break;
        case EK_AGAIN:
            s.redraw = locateagain(s.top, s.row) != 0;
            break;
        case EK_DELLINE:
            deletecurrent(s);
            break;
        case EK_SPACE:
            freespace();
            break;
        case EK_INSLINE:
            insertafter(s);
            break;
        case EK_LOCFILE:
            s.redraw = locatefile(s.top, s.row, true) != 0;
            break;
        case EK_PROCESS:
            keystate = KS_ESC;
            s.modified = s.redraw = true;
            break;
        case EK_SORT:
            if (memsort() == -1) {
                s.top = s.row = 0;
                s.redraw = true;
            }
            break;
        case EK_VIEW:
            view(s);
            break;
        case EK_LOCTEXT:
            s.redraw = locatetext(s.top, s.row, true) != 0;
            break;
        case EK_READDIZ:
            readdiz(s);
            break;
        default:
            scroll(s);
    }
}
