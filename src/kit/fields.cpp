/*
 * Edits a fixed-width field directly on the screen, which holds the text until the edit ends.
 * inputstr draws the label, fills the shared `field` and calls editfield. Its loop sends each key
 * to extendedkey or asciikey, which change the screen cells, `pos` and `keystate`; movecursor then
 * brings the cursor and video offset back in step with `pos`. The first nonzero `keystate` ends
 * the loop, and the text is read back into `result`.
 */
#include "kit/fields.h"

#include <cstring>
#include <string>

#include "kit/frame.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "platform/console.h"

int16_t keystate = 0;
hotkey hotkeys[HOTKEY_COUNT];
fieldstate field;

namespace {

// Bit 7 of the BIOS keyboard status byte: insert mode is on.
constexpr uint8_t KB_INSERT = 0x80;

// The field's width cut so that it ends on the screen (short of the bottom-right cell);
// a field that starts off the screen has no room at all.
int fieldwidth() {
    if (field.startcol < 0 || field.row < 0 || field.row >= SCREEN_ROWS) return 0;
    // With 80 columns, a 20-wide field at column 70 gets 10 cells, or 9 on the bottom row.
    int room = (field.row == SCREEN_ROWS - 1 ? SCREEN_COLS - 1 : SCREEN_COLS) - field.startcol;
    int width = field.width < room ? field.width : room;
    return width > 0 ? width : 0;
}

void showtext(const char* text, int width) {
    // A longer text is cut at the width and a null one shows as blanks; the padding wipes what the
    // cells held before.
    std::string shown(text ? text : "", text ? strnlen(text, static_cast<size_t>(width)) : 0);
    shown.resize(static_cast<size_t>(width), ' ');
    printat(field.startcol, field.row, shown.c_str(), uicolors[12]);
}

char screenchar(int col) {
    return static_cast<char>(videoram()[celloffset(col, field.row)]);
}

void movecursor() {
    // `pos` may equal the width, one cell past the field. If that is off the screen, the cursor is
    // held in the last column; typing is refused there, so the offset is not written to.
    field.curcol = field.startcol + field.pos;
    field.offset = celloffset(field.curcol, field.row);
    cursorat(field.curcol < SCREEN_COLS ? field.curcol : SCREEN_COLS - 1, field.row);
}

void blanktoend(int width) {
    std::string blanks(static_cast<size_t>(width - field.pos), ' ');
    printat(field.curcol, field.row, blanks.c_str(), uicolors[12]);
}

int hotkeycode(int scan) {
    for (const hotkey& h : hotkeys)
        if (h.scan != 0 && h.scan == scan) return h.code;
    return 0;
}

char upper(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

void extendedkey(int key, int width) {
    // Hotkeys are looked up first, so an entry can take over a key handled below, even F1.
    if (int code = hotkeycode(key)) {
        keystate = static_cast<int16_t>(code);
        return;
    }
    switch (key) {
        case KEY_F1:
            helpview(field.help);
            break;
        case KEY_F10:
            showtext(field.undo != nullptr ? field.undo : field.start, width);
            break;
        case KEY_HOME:
            // `touched` stays as it was, so after Home the first typed character can still replace
            // the text.
            field.pos = 0;
            break;
        case KEY_END: {
            // Skips trailing blanks: "AB C" in a width of 7 gives last = 3 and pos = 4; an
            // all-blank field gives 0.
            int last = width - 1;
            while (last >= 0 && screenchar(field.startcol + last) == ' ') --last;
            field.pos = last + 1;
            field.touched = 1;
            break;
        }
        case KEY_LEFT:
            if (field.pos > 0) {
                --field.pos;
                field.touched = 1;
            } else {
                beep();
            }
            break;
        case KEY_RIGHT:
            if (field.pos < width) {
                ++field.pos;
                field.touched = 1;
            } else {
                beep();
            }
            break;
        case KEY_DEL:
            delchar(field.curcol, field.row, ' ', width - field.pos);
            ++field.pulled;
            field.touched = 1;
            break;
        case KEY_CTRLEND:
            field.pulled += width - field.pos;
            blanktoend(width);
            field.touched = 1;
            break;
        case KEY_UP:
            keystate = KS_UP;
            break;
        case KEY_DOWN:
            keystate = KS_DOWN;
            break;
        case KEY_PGUP:
            keystate = KS_PGUP;
            break;
        case KEY_PGDN:
            keystate = KS_PGDN;
            break;
        case KEY_CTRLPGUP:
            keystate = KS_CTRLPGUP;
            break;
        case KEY_CTRLPGDN:
            keystate = KS_CTRLPGDN;
            break;
        default:
            break;
    }
}

// A character pushed off the field's end goes before those pushed off earlier.
void spill(char ch) {
    const size_t kept = strnlen(field.spilled, SPILL_MAX);
    if (kept == SPILL_MAX) return;
    // kept + 1 moves the NUL too. With "AB" at the field's end, one insert pushes off B, the next
    // A, which leaves "AB" here.
    std::memmove(field.spilled + 1, field.spilled, kept + 1);
    field.spilled[0] = ch;
}

void typedchar(char ch, int width) {
    if (field.pos >= width) {
        beep();
        return;
    }
    // Raised before the set is checked, so a set of capitals accepts small letters.
    if (field.upcase) ch = upper(ch);
    // A set's count byte counts as a member: a control byte typed must not pass as one.
    if (static_cast<uint8_t>(ch) < ' ' || !incharset(field.chars, static_cast<uint8_t>(ch))) {
        beep();
        return;
    }
    if (*bioskbstatus() & KB_INSERT) {
        // Must be read before inschar shifts it out of the field.
        spill(screenchar(field.startcol + width - 1));
        inschar(field.curcol, field.row, ch, width - field.pos - 1);
    } else {
        // Blanking from the cursor on makes the first character replace the starting text; insert
        // mode keeps that text.
        if (!field.touched) blanktoend(width);
        putcell(field.offset, ch);
    }
    ++field.pos;
    field.touched = 1;
}

void asciikey(int key, int width) {
    switch (key) {
        case KEY_BACKSPACE:
            if (field.pos == 0) {
                beep();
                return;
            }
            --field.pos;
            // delchar works at curcol, so the cursor moves back first: Backspace at pos 2 of "ABC"
            // leaves "AC".
            movecursor();
            delchar(field.curcol, field.row, ' ', width - field.pos);
            ++field.pulled;
            field.touched = 1;
            return;
        case KEY_TAB:
            keystate = KS_TAB;
            return;
        case KEY_ENTER:
            keystate = KS_ENTER;
            return;
        case KEY_ESC:
            keystate = KS_ESC;
            return;
        default:
            typedchar(static_cast<char>(key), width);
    }
}

}  // namespace

void editfield() {
    int width = fieldwidth();
    showtext(field.start, width);
    // curcol is the caller's choice of starting position; one outside the field falls back to its
    // first cell.
    field.pos = field.curcol - field.startcol;
    if (field.pos < 0 || field.pos > width) field.pos = 0;
    movecursor();
    field.pulled = 0;
    field.spilled[0] = '\0';
    keystate = KS_NONE;
    while (keystate == KS_NONE) {
        field.key = getkey(&field.isext, clockflag);
        if (field.isext)
            extendedkey(field.key, width);
        else
            asciikey(field.key, width);
        movecursor();
    }
    // The screen was the edit buffer: the field is read back from video memory.
    char text[SCREEN_COLS + 1];
    for (int i = 0; i < width; ++i) text[i] = screenchar(field.startcol + i);
    text[width] = '\0';
    // Runs however the edit ended, Esc included, so `keystate` must tell the caller whether to use
    // the text.
    if (field.result != nullptr) {
        // The result keeps the full width even when the screen cut the field: 10 wide with room
        // for 6 gives 6 characters, 4 blanks and the NUL.
        int full = field.width > 0 ? field.width : 0;
        memcpy(field.result, text, static_cast<size_t>(width));
        memset(field.result + width, ' ', static_cast<size_t>(full - width));
        field.result[full] = '\0';
    }
    printat(field.startcol, field.row, text, uicolors[11]);
    *bioskbstatus() &= static_cast<uint8_t>(~KB_INSERT);
    field.undo = nullptr;
}

int fieldcolumn(int col, const char* label) {
    if (label == nullptr || label[0] == '\0') return col;
    // "Name" at column 5 puts the "?" in column 10 and the field in column 12.
    return col + static_cast<int>(strlen(label)) + 3;
}

void inputstr(int col, int row, int width, const char* label, const char* start, char* result,
              const uint8_t* chars, int upcase, int clear, int help) {
    if (label != nullptr && label[0] != '\0') {
        printat(col, row, label, uicolors[10]);
        printat(col + static_cast<int>(strlen(label)) + 1, row, "?", uicolors[11]);
    }
    field.row = row;
    field.startcol = fieldcolumn(col, label);
    field.curcol = field.startcol;
    field.width = width < SCREEN_COLS ? width : SCREEN_COLS;
    field.upcase = upcase;
    field.touched = clear == 0;
    field.help = help;
    field.start = start;
    field.result = result;
    field.chars = chars;
    editfield();
}

int32_t textvalue(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Unsigned, so that a long number wraps instead of overflowing: 4294967297 gives 1.
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<uint32_t>(*p - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}
