#include "setup/direditor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostcfg/datafile.h"
#include "hostcfg/dirlst.h"
#include "kit/asksave.h"
#include "kit/fields.h"
#include "kit/forms.h"
#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/msgbox.h"
#include "kit/scroll.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/findentry.h"
#include "listing/pathcheck.h"
#include "listing/strings.h"
#include "setup/dirscreen.h"
#include "setup/pathroom.h"
#include "setup/recarray.h"
#include "setup/savefailed.h"

namespace {

enum : int16_t {
    KS_INSERT = 10,
    KS_DELETE = 11,
    KS_TOGGLE = 12,
    KS_REPEAT = 13,
};

enum : int {
    COL_PATH = 0,
    COL_SECOND = 1,  // subdirectory on page 0, description on page 1
    COL_SORT = 2,    // page 0 only
};

constexpr int PATH_WIDTH = 30;
constexpr int SUBDIR_WIDTH = 30;
constexpr int DESCR_WIDTH = 35;

struct editor {
    int conf;
    char path[sizeof confrec::dirlstpath];
    dirrec* records;
    int count;
    int page;
    int top;
    int row;
    int column;
    bool changed;

    int current() const { return top + row; }
    int columns() const { return page == DIRPAGE_DESCR ? 2 : 3; }
    void redraw() const { dirrows(records, count, top, top + DIR_ROWS - 1, page); }
};

void clearrecord(void* record) {
    std::memset(record, 0, sizeof(dirrec));
}

// Trailing blanks never reach the file (texts are blank-padded there), so they make no
// difference: a field only entered and left is not a change.
bool sametext(const char* a, const char* b) {
    size_t na = std::strlen(a);
    size_t nb = std::strlen(b);
    while (na > 0 && a[na - 1] == ' ') --na;
    while (nb > 0 && b[nb - 1] == ' ') --nb;
    return na == nb && std::memcmp(a, b, na) == 0;
}

// Edit the field under the cursor; a column past the page's last field edits nothing.
void editcurrent(editor& e) {
    dirrec& rec = e.records[e.current()];
    const dirrec before = rec;
    const int row = DIR_FIRSTROW + e.row;
    if (e.column == COL_PATH) {
        inputstr(8, row, PATH_WIDTH, "", before.path, rec.path, pathchars, 1, 0, 0);
        if (!sametext(rec.path, before.path)) e.changed = true;
    } else if (e.column == COL_SECOND && e.page == DIRPAGE_SUBDIR) {
        // The folder the listed files lie in, with its final "\": one too long for the
        // field to hold it is refused and edited again.
        inputstr(40, row, SUBDIR_WIDTH, "", before.subdir, rec.subdir, pathchars, 1, 0, 0);
        while (!fitswithslash(rec.subdir, sizeof rec.subdir)) {
            refuselongpath(sizeof rec.subdir);
            inputstr(40, row, SUBDIR_WIDTH, "", before.subdir, rec.subdir, pathchars, 1, 0, 0);
        }
        striptrailing(rec.subdir, ' ');
        addslash(rec.subdir);
        // The field shows what DIR.LST gets, not what was typed.
        char shown[SUBDIR_WIDTH + 1];
        std::snprintf(shown, sizeof shown, "%-*s", SUBDIR_WIDTH, rec.subdir);
        printat(40, row, shown, uicolors[11]);
        if (!sametext(rec.subdir, before.subdir)) e.changed = true;
    } else if (e.column == COL_SECOND) {
        inputstr(40, row, DESCR_WIDTH, "", before.descr, rec.descr, anychars, 0, 1, 0);
        if (!sametext(rec.descr, before.descr)) e.changed = true;
    } else if (e.column == COL_SORT && e.page == DIRPAGE_SUBDIR) {
        inputnum(72, row, 1, "", &rec.sort, 'B', 0);
        if (rec.sort != before.sort) e.changed = true;
    }
}

void insertafter(editor& e, bool repeat) {
    // dircounts holds 16-bit counts.
    if (e.count >= INT16_MAX) {
        beep();
        return;
    }
    void* block = e.records;
    if (recinsert(&block, e.current(), &e.count, sizeof(dirrec), clearrecord) != 0) return;
    e.records = static_cast<dirrec*>(block);
    if (repeat) e.records[e.current() + 1] = e.records[e.current()];
    keystate = KS_DOWN;
    scrollpos(&e.row, &e.top, &e.column, e.count, e.columns(), DIR_ROWS);
    e.redraw();
    e.changed = true;
}

void deletecurrent(editor& e) {
    void* block = e.records;
    recdelete(&block, e.current(), &e.count, sizeof(dirrec));
    e.records = static_cast<dirrec*>(block);
    if (e.current() > e.count - 1) {
        keystate = KS_UP;
        scrollpos(&e.row, &e.top, &e.column, e.count, e.columns(), DIR_ROWS);
    }
    e.redraw();
    e.changed = true;
}

void togglepage(editor& e) {
    e.page = e.page == DIRPAGE_SUBDIR ? DIRPAGE_DESCR : DIRPAGE_SUBDIR;
    if (e.page == DIRPAGE_DESCR && e.column == COL_SORT) e.column = COL_SECOND;
    dirheads(e.page);
    e.redraw();
}

void actonkey(editor& e) {
    switch (keystate) {
        case KS_INSERT:
            insertafter(e, false);
            break;
        case KS_REPEAT:
            insertafter(e, true);
            break;
        case KS_DELETE:
            deletecurrent(e);
            break;
        case KS_TOGGLE:
            togglepage(e);
            break;
        default:
            if (scrollpos(&e.row, &e.top, &e.column, e.count, e.columns(), DIR_ROWS)) e.redraw();
            break;
    }
}

// Esc with changes: 'Y' saves (a failed save is reported and editing goes on), 'N' goes
// on editing, 'A' leaves without saving.
void leavecheck(editor& e) {
    const char reply = asksave("Exit DIR.LST Editor");
    keystate = KS_ESC;
    if (reply == 'A') return;
    if (reply == 'Y') {
        if (writedirlst(e.records, e.count, e.path) == 0) {
            dircounts[e.conf] = static_cast<int16_t>(e.count);
            return;
        }
        savefailed(e.path);
    }
    keystate = KS_NONE;
}

void runeditor(editor& e) {
    char name[sizeof confrec::name];
    copytext(name, sizeof name, conftab[e.conf].name);
    cursorat(72, 23);
    cursorshape(0);
    dirlayout(name, e.page);
    e.redraw();
    keystate = KS_NONE;
    cursorshape(1);
    showstatus();
    while (keystate != KS_ESC) {
        scaleshow(e.current(), e.count - 1);
        editcurrent(e);
        if (keystate != KS_ESC) actonkey(e);
        if (keystate == KS_ESC && e.changed) leavecheck(e);
    }
}

// "Conference area to view": a number outside the conference table is refused with a
// beep and asked again. False for Esc.
bool askconference(int16_t* conf) {
    openbox(23, 18, 55, 22, uicolors[0], 1);
    for (;;) {
        inputnum(25, 20, 2, "Conference area to view", conf, 'I', 0);
        if (keystate == KS_ESC) return false;
        if (*conf >= 0 && *conf <= highconf) return true;
        beep();
    }
}

// The whole records of the DIR.LST now (the count taken at start-up may be older), 0 when
// there is no file.
uint32_t filerecords(const char* path) {
    const int attr = findentry(path);
    if (attr < 0 || (attr & (ATTR_DIRECTORY | ATTR_VOLUME | ATTR_SYSTEM)) != 0) return 0;
    return findarea.size / DIRLST_RECSIZE;
}

void installhotkeys() {
    std::memset(hotkeys, 0, sizeof hotkeys);
    hotkeys[0] = {KEY_ALTI, KS_INSERT};
    hotkeys[1] = {KEY_ALTD, KS_DELETE};
    hotkeys[2] = {KEY_F2, KS_TOGGLE};
    hotkeys[3] = {KEY_ALTR, KS_REPEAT};
}

// The conference (asked for, or checked), its DIR.LST path checked and the records read.
// False when the editor does not open: the operator has heard a beep or seen why.
bool openeditor(editor& e, int conf, int ask) {
    auto number = static_cast<int16_t>(conf);
    e.page = DIRPAGE_SUBDIR;
    if (ask) {
        if (!askconference(&number)) return false;
        e.page = DIRPAGE_DESCR;
    } else if (number < 0 || number > highconf) {
        beep();
        return false;
    }
    e.conf = number;
    copytext(e.path, sizeof e.path, conftab[e.conf].dirlstpath);
    char checked[sizeof e.path];
    copytext(checked, sizeof checked, e.path);
    if (askpath(checked, PATH_FILE, 0) != 0) {
        beep();
        return false;
    }
    // The editor holds what dircounts can count: a save of a larger file would cut it.
    const uint32_t held = filerecords(e.path);
    if (held > static_cast<uint32_t>(INT16_MAX)) {
        msgalert("Too many records to edit (more than 32767): DIR.LST left as it is", e.path);
        return false;
    }
    e.count =
        static_cast<int>(held) > dircounts[e.conf] ? static_cast<int>(held) : dircounts[e.conf];
    if (e.count < 1) e.count = 1;
    e.records = static_cast<dirrec*>(zalloc(static_cast<size_t>(e.count) * sizeof(dirrec)));
    if (e.records == nullptr) return false;
    readdirlst(e.records, e.count, e.path);
    return true;
}

}  // namespace

void direditor(int conf, int ask) {
    if (hostcheck() != 0) return;
    uint8_t saved[SCREEN_SAVE_BYTES];
    savescreen(saved);
    editor e{};
    if (openeditor(e, conf, ask)) {
        // Only the editor's own keys end its fields, whatever screen called it.
        hotkey callers[HOTKEY_COUNT];
        std::memcpy(callers, hotkeys, sizeof hotkeys);
        installhotkeys();
        runeditor(e);
        std::memcpy(hotkeys, callers, sizeof hotkeys);
    }
    std::free(e.records);
    restorescreen(saved);
}
