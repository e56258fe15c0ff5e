/*
 * Draws text through the console at a given cell, clipped so that it neither wraps nor scrolls the
 * screen. printat is the base: it saves the cursor, moves it, sets the attribute, writes and puts
 * the cursor back, and the list, centred and cursor-moving variants call it. printvert follows the
 * same sequence but moves the cursor for each character.
 */
#include <cstring>

#include "kit/dataout.h"
#include "kit/video.h"
#include "platform/console.h"

namespace {

// How many characters of text fit from col on row without wrapping; on row 24 the
// bottom-right cell is left out, since writing it would scroll the screen.
int fitlength(int col, int row, const char* text) {
    int room = (row == SCREEN_ROWS - 1 ? SCREEN_COLS - 1 : SCREEN_COLS) - col;
    int len = static_cast<int>(strlen(text));
    if (room < 0) room = 0;
    return len < room ? len : room;
}

bool onscreen(int col, int row) {
    return col >= 0 && col < SCREEN_COLS && row >= 0 && row < SCREEN_ROWS;
}

}  // namespace

void printat(int col, int row, const char* text, uint8_t attr) {
    if (text == nullptr || text[0] == '\0' || !onscreen(col, row)) return;
    int n = fitlength(col, row, text);
    if (n == 0) return;
    dosputs("\033[s");
    biossetcursor(col, row);
    sgrattr(attr);
    for (int i = 0; i < n; ++i) putdata(text[i]);
    dosputs("\033[u");
}

void printcur(int col, int row, const char* text, uint8_t attr) {
    printat(col, row, text, attr);
    if (!onscreen(col, row)) return;
    // printat has put the cursor back, so it is moved here to the cell after the text, or to the
    // last column when the text reaches the right edge.
    int after = col + (text ? fitlength(col, row, text) : 0);
    biossetcursor(after < SCREEN_COLS ? after : SCREEN_COLS - 1, row);
}

void printcenter(int row, const char* text, uint8_t attr) {
    if (text == nullptr) return;
    // A 10-character text starts at column 34; one of 80 or more gives a negative column, which
    // becomes 0.
    int col = 39 - static_cast<int>(strlen(text)) / 2;
    printat(col < 0 ? 0 : col, row, text, attr);
}

void printlist(const printitem* items, int count) {
    for (int i = 0; i < count; ++i)
        printat(items[i].col, items[i].row, items[i].text, items[i].attr);
}

void printvert(int col, int row, const char* text, uint8_t attr) {
    if (text == nullptr || text[0] == '\0' || !onscreen(col, row)) return;
    dosputs("\033[s");
    sgrattr(attr);
    for (int i = 0; text[i] != '\0' && row + i < SCREEN_ROWS; ++i) {
        if (col == SCREEN_COLS - 1 && row + i == SCREEN_ROWS - 1) break;
        biossetcursor(col, row + i);
        putdata(text[i]);
    }
    dosputs("\033[u");
}
