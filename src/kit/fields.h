// The field editor: a fixed-width field edited in place on the screen, which is
// its edit buffer; keystate tells the caller how the edit ended.
#pragma once

#include <cstdint>

// Codes of keystate (10 and up come from hotkeys).
enum : int16_t {
    KS_NONE = 0,
    KS_UP = 1,
    KS_DOWN = 2,
    KS_ENTER = 3,
    KS_TAB = 4,
    KS_ESC = 5,
    KS_PGUP = 6,
    KS_PGDN = 7,
    KS_CTRLPGUP = 8,
    KS_CTRLPGDN = 9,
};

extern int16_t keystate;

constexpr int HOTKEY_COUNT = 20;
struct hotkey {
    uint8_t scan;   // extended key scan code; 0 = unused entry
    uint16_t code;  // keystate it ends a field with
};
extern hotkey hotkeys[HOTKEY_COUNT];

constexpr int SPILL_MAX = 255;

struct fieldstate {
    int row;
    int startcol;
    int curcol;
    int offset;  // video offset of the cursor cell
    int pos;     // curcol - startcol, 0 to width
    int width;   // at most 80
    int upcase;
    int touched;
    int help;
    const char* start;  // starting text
    // What F10 puts back when it is not the starting text: a caller that edits a refused
    // value again sets it before that edit to the value the field had at first. Cleared
    // when the edit ends.
    const char* undo;
    // What the edit did at the field's end, for a caller whose text goes on past it:
    // blanks that Del, Backspace and Ctrl-End pulled in, and the characters that typing in
    // insert mode pushed off (in their order).
    int pulled;
    char spilled[SPILL_MAX + 1];
    char* result;          // width + 1 bytes
    const uint8_t* chars;  // allowed characters (a charset)
    int key;
    int isext;
};
extern fieldstate field;

// Allowed-character sets: s[0] = N; positions 0..N are single members, or a zero byte
// followed by the inclusive range s[i+1]..s[i+2].
extern const uint8_t anychars[];
extern const uint8_t numberchars[];
extern const uint8_t yesnochars[];
extern const uint8_t pathchars[];
extern const uint8_t saveanswers[];
extern const uint8_t onetothree[];
extern const uint8_t driveletters[];
extern const uint8_t markcolumn[];
extern const uint8_t markcodes[];
extern const uint8_t filenamechars[];

bool incharset(const uint8_t* set, uint8_t ch);

void editfield();
void inputstr(int col, int row, int width, const char* label, const char* start, char* result,
              const uint8_t* chars, int upcase, int clear, int help);
void inputnum(int col, int row, int width, const char* label, void* variable, char type, int help);

// Labels: the label at col,row, "?" after it, the field from col + length + 3.
int fieldcolumn(int col, const char* label);
// Decimal value as a 32-bit conversion: blanks, a sign, digits up to the first other char.
int32_t textvalue(const char* text);
