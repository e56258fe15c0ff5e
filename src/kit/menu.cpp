/*
 * Builds menus from shared tables and runs them. defmenu resets a menu record, additem appends its
 * items to the common item table, and runmenu then loops over one menustate: draw, read a key,
 * move the bar or run an action. The global keystate carries the outcome of an action back into
 * the loop, where page keys start another item and Esc ends a menu or a page sequence. Typed
 * shortcuts and page keys are turned into Enter, so an item is started in one place.
 */
#include "kit/menu.h"

#include <cstdio>
#include <cstring>

#include "kit/fields.h"
#include "kit/frame.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/sound.h"
#include "kit/video.h"

menurec menus[MENU_COUNT];
char itemnames[MENU_ITEMS][MENU_NAMESIZE];
uint8_t itemenabled[MENU_ITEMS];
menuaction itemactions[MENU_ITEMS];
int itemcount = 0;
uint8_t menuitemcount[MENU_COUNT];
int16_t menuitem = 0;

namespace {

constexpr int FIRST_ITEM_ROW = 8;
constexpr int LAST_ITEM_ROW = 22;  // items stay inside the menu box

void copytext(char* to, size_t size, const char* from) {
    snprintf(to, size, "%s", from ? from : "");
}

// Style 1 lays the items out in three columns with bars 22 wide; any other style becomes 0, a
// single column with a bar 35 wide.
void setupstate(menustate* s, int menu, int style) {
    s->menu = menu;
    s->style = style == 1 ? 1 : 0;
    s->columns = s->style == 1 ? 3 : 1;
    s->width = s->style == 1 ? 22 : 35;
    s->barcol = s->style == 1 ? 7 : 23;
    s->count = menus[menu].last - menus[menu].first + 1;
    s->position = 0;
    s->key = 0;
    s->isext = 0;
}

int itemof(const menustate* s, int position) {
    return menus[s->menu].first + position;
}
bool enabled(const menustate* s, int position) {
    return itemenabled[itemof(s, position)] != 0;
}

void baron(menustate* s) {
    menubar(s, enabled(s, s->position) ? uicolors[6] : uicolors[9]);
}
// Must run before position changes, because menubar paints at the current position and the old bar
// would otherwise stay lit.
void baroff(menustate* s) {
    menubar(s, enabled(s, s->position) ? uicolors[5] : uicolors[8]);
}

void runaction(const menustate* s) {
    // Published before the call so that one action function can serve several items.
    menuitem = static_cast<int16_t>(s->position);
    menuaction action = itemactions[itemof(s, s->position)];
    if (action != nullptr) action();
}

// The items as pages: PgUp and PgDn in an action run the neighbouring item's action.
// Returns false when PgUp on the first item leaves the menu (keystate stays 6).
bool runsequence(menustate* s) {
    runaction(s);
    for (;;) {
        if (keystate == KS_PGUP || keystate == KS_PGDN) {
            int from = s->position;
            if (keystate == KS_PGUP) {
                if (s->position == 0) return false;
                --s->position;
            } else if (s->position < s->count - 1) {
                // On the last item the position stays, and PgDn runs that item again.
                ++s->position;
            }
            if (!enabled(s, s->position)) {
                // A disabled neighbour is not skipped: the position goes back and the sequence
                // ends as if by Esc.
                s->position = from;
                keystate = KS_ESC;
            }
        }
        if (keystate == KS_ESC) return true;
        // Any state other than Esc comes here, so an action that leaves KS_NONE is run again.
        runaction(s);
    }
}

// Turns a shortcut into a chosen item by setting the key to Enter. In style 0 a letter is the
// item, so C gives position 2; in style 1 a digit goes to askconf, whose result counts from 1.
// Other keys are left for runmenu.
void typedkey(menustate* s) {
    int key = s->key;
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    s->key = key;
    if (s->style == 1 && key >= '0' && key <= '9') {
        int n = askconf(key - '0');
        if (n >= 1 && n <= s->count) {
            baroff(s);
            s->position = n - 1;
            s->key = KEY_ENTER;
        }
    } else if (s->style == 0 && key >= 'A' && key < 'A' + s->count) {
        baroff(s);
        s->position = key - 'A';
        s->key = KEY_ENTER;
    }
}

}  // namespace

void defmenu(int menu, int repeat, const char* title, const char* lefttext, const char* righttext) {
    if (menu < 0 || menu >= MENU_COUNT) return;
    menurec& m = menus[menu];
    m.first = 0;
    m.last = 0;
    m.repeat = static_cast<uint8_t>(repeat);
    copytext(m.title, sizeof m.title, title);
    copytext(m.lefttext, sizeof m.lefttext, lefttext);
    copytext(m.righttext, sizeof m.righttext, righttext);
    // Only this menu's count restarts. itemcount is untouched, so items from an earlier definition
    // keep their places in the table.
    menuitemcount[menu] = 0;
}

// Items beyond the table's 53 are refused.
void additem(int menu, const char* name, menuaction action) {
    if (menu < 0 || menu >= MENU_COUNT || itemcount >= MENU_ITEMS) return;
    menurec& m = menus[menu];
    // A menu is the range first to last, so its items must be added in one run; an item added to
    // another menu in between would fall inside the range.
    if (menuitemcount[menu] == 0) m.first = static_cast<uint8_t>(itemcount);
    m.last = static_cast<uint8_t>(itemcount);
    ++menuitemcount[menu];
    copytext(itemnames[itemcount], MENU_NAMESIZE, name);
    itemenabled[itemcount] = 1;
    itemactions[itemcount] = action;
    ++itemcount;
}

void drawmenu(menustate* s) {
    const menurec& m = menus[s->menu];
    clsattr(uicolors[0]);
    mainframe(titleline[0], titleline[1]);
    // Compares the background bits of the box and screen colours: the box is only drawn when they
    // are equal, and opened with openbox when they differ.
    if ((uicolors[3] & 0x70) == (uicolors[0] & 0x70))
        drawbox(5, 4, 74, 23, uicolors[3], 4);
    else
        openbox(5, 4, 74, 23, uicolors[3], 4);
    printcenter(5, m.title, uicolors[4]);
    if (m.lefttext[0] != '\0') printat(6, 5, m.lefttext, uicolors[5]);
    if (m.righttext[0] != '\0')
        printat(74 - static_cast<int>(strlen(m.righttext)), 5, m.righttext, uicolors[5]);
    for (int i = 0; i < s->count; ++i) {
        // With three columns item 4 lands on row 9 in the second column; with one column it is on
        // row 12.
        int row = FIRST_ITEM_ROW + i / s->columns;
        if (row > LAST_ITEM_ROW) break;
        uint8_t attr = enabled(s, i) ? uicolors[5] : uicolors[8];
        const char* name = itemnames[itemof(s, i)];
        if (s->style == 1) {
            printat(7 + (i % 3) * 23, row, name, attr);
        } else {
            char text[MENU_NAMESIZE + 4];
            snprintf(text, sizeof text, "%c  %s", 'A' + i, name);
            // The letter stands at column 21 and the name at 24, so the bar, which starts at 23,
            // leaves the letter uncoloured.
            printat(21, row, text, attr);
        }
    }
    char rule[69];
    memset(rule, '\xC4', 68);
    rule[68] = '\0';
    printat(6, 6, rule, uicolors[3]);
    printcur(6, 23, "   Use arrow keys to move bar, press ENTER to select, ESC to exit   ",
             uicolors[7]);
}

// Only recolours the cells, so the item text stays as drawmenu wrote it.
void menubar(menustate* s, uint8_t attr) {
    int col = s->barcol + (s->position % s->columns) * s->width;
    int row = FIRST_ITEM_ROW + s->position / s->columns;
    recolorbox(col, row, col + s->width - 1, row, attr);
    cursorat(col, row);
}

void menukey(menustate* s, int helpbase) {
    int pos = s->position;
    switch (s->key) {
        case KEY_F1:
            // Help numbers follow the item order from helpbase; a base of 0 means the menu has no
            // help.
            if (helpbase != 0) helpview(helpbase + pos);
            return;
        case KEY_UP:
            pos -= s->columns;
            break;
        case KEY_LEFT:
            pos -= 1;
            break;
        case KEY_RIGHT:
            pos = pos == s->count - 1 ? 0 : pos + 1;
            break;
        case KEY_DOWN:
            // With 10 items in 3 columns, position 6 moves to 9, while 8 wraps to 0 at once and 7
            // gives 10, which the check below wraps to 0.
            pos = s->count - s->columns < pos ? 0 : pos + s->columns;
            break;
        case KEY_HOME:
            pos = 0;
            break;
        case KEY_END:
            pos = s->count - 1;
            break;
        // Accepted without a beep; the bar stays where it is.
        case KEY_INS:
            break;
        default:
            beep();
            break;
    }
    baroff(s);
    // Moving up from the top row or left from the first item gives a negative position and goes to
    // the last item.
    if (pos < 0) pos = s->count - 1;
    if (pos > s->count - 1) pos = 0;
    s->position = pos;
}

void runmenu(int menu, int helpbase, int style) {
    if (menu < 0 || menu >= MENU_COUNT) return;
    menustate s{};
    setupstate(&s, menu, style);
    // When a page key leads into the menu, an item is run at once, so the menu is not drawn first.
    if (keystate != KS_PGUP && keystate != KS_PGDN) drawmenu(&s);
    for (;;) {
        if (keystate == KS_PGUP) {
            // Entered backwards, the menu starts with its last item; with PgDn a fresh state
            // starts with the first.
            s.position = s.count - 1;
            s.key = KEY_ENTER;
            s.isext = 0;
            keystate = KS_NONE;
        } else if (keystate == KS_PGDN) {
            s.key = KEY_ENTER;
            s.isext = 0;
            keystate = KS_NONE;
        } else {
            cursorshape(0);
            baron(&s);
            // Drops what the last action left, such as the Esc that ended a page sequence, so that
            // it does not count for this menu.
            keystate = KS_NONE;
            s.key = getkey(&s.isext, clockflag);
            if (s.isext)
                menukey(&s, helpbase);
            else
                typedkey(&s);
        }
        // Extended keys are finished here; their scan codes must not be compared with the ASCII
        // values below.
        if (s.isext) continue;
        if (s.key == KEY_ENTER) {
            if (!enabled(&s, s.position)) {
                beep();
                continue;
            }
            if (menus[menu].repeat == 0) {
                runaction(&s);
            } else if (!runsequence(&s)) {
                return;
            }
            // The action may have painted over the menu.
            drawmenu(&s);
        } else if (s.key == KEY_ESC) {
            keystate = KS_ESC;
            break;
        }
    }
    cursorshape(1);
    showstatus();
}
