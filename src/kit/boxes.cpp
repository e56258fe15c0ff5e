/*
 * Draws frames and clears areas of the text screen with escape sequences and single character
 * writes. Coordinates are zero based and inclusive, and parts off the screen are clipped. The cell
 * writes leave out the bottom-right cell, because output there would scroll the screen. ESC[s and
 * ESC[u bracket the drawing, so the caller's cursor position survives it.
 */
#include "kit/video.h"
#include "platform/console.h"

namespace {

// Vertical, horizontal, top-left, top-right, bottom-left, bottom-right.
constexpr char framechars[5][6] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xB3', '\xC4', '\xDA', '\xBF', '\xC0', '\xD9'},
    {'\xBA', '\xCD', '\xC9', '\xBB', '\xC8', '\xBC'},
    {'\xB3', '\xCD', '\xD5', '\xB8', '\xD4', '\xBE'},
    {'\xBA', '\xC4', '\xD6', '\xB7', '\xD3', '\xBD'},
};

bool isbottomright(int col, int row) {
    return col == SCREEN_COLS - 1 && row == SCREEN_ROWS - 1;
}

void putat(int col, int row, char ch) {
    if (col < 0 || col >= SCREEN_COLS || row < 0 || row >= SCREEN_ROWS) return;
    if (isbottomright(col, row)) return;
    biossetcursor(col, row);
    dosputc(ch);
}

// Fills only the columns between the two corners, which putat draws: left 10 and right 15 give
// columns 11 to 14.
void hline(int left, int right, int row, char ch) {
    if (row < 0 || row >= SCREEN_ROWS) return;
    int from = left + 1 < 0 ? 0 : left + 1;
    int to = right - 1;
    if (to >= SCREEN_COLS) to = SCREEN_COLS - 1;
    // Reached with a right edge beyond the screen: to was cut to the last column and now steps
    // back off the corner cell.
    if (row == SCREEN_ROWS - 1 && to == SCREEN_COLS - 1) --to;
    if (from > to) return;
    biossetcursor(from, row);
    for (int col = from; col <= to; ++col) dosputc(ch);
}

}  // namespace

void drawbox(int left, int top, int right, int bottom, uint8_t attr, int style) {
    // With frames switched off, openbox still clears its area.
    if (!video.box) return;
    // An unknown style gets the blank frame.
    if (style < 0 || style > 4) style = 0;
    const char* f = framechars[style];
    dosputs("\033[s");
    sgrattr(attr);
    putat(left, top, f[2]);
    putat(right, top, f[3]);
    putat(right, bottom, f[5]);
    putat(left, bottom, f[4]);
    hline(left, right, top, f[1]);
    hline(left, right, bottom, f[1]);
    for (int row = top + 1; row <= bottom - 1; ++row) {
        putat(right, row, f[0]);
        putat(left, row, f[0]);
    }
    dosputs("\033[u");
}

void clearbox(int left, int top, int right, int bottom, uint8_t attr) {
    if (left < 0) left = 0;
    if (right >= SCREEN_COLS) right = SCREEN_COLS - 1;
    if (top < 0) top = 0;
    if (bottom >= SCREEN_ROWS) bottom = SCREEN_ROWS - 1;
    if (left > right || top > bottom) return;
    dosputs("\033[s");
    sgrattr(attr);
    for (int row = top; row <= bottom; ++row) {
        int n = right - left + 1;
        if (row == SCREEN_ROWS - 1 && right == SCREEN_COLS - 1) --n;
        biossetcursor(left, row);
        for (int i = 0; i < n; ++i) dosputc(' ');
    }
    dosputs("\033[u");
}

void openbox(int left, int top, int right, int bottom, uint8_t attr, int style) {
    clearbox(left, top, right, bottom, attr);
    drawbox(left, top, right, bottom, attr, style);
}

// The attribute is set before the erase, which fills the screen with the current colours.
void clearscreen() {
    sgrattr(0x07);
    dosputs("\033[s");
    dosputs("\033[2J");
    dosputs("\033[u");
}

void clsattr(uint8_t attr) {
    dosputs("\033[s");
    sgrattr(attr);
    dosputs("\033[2J");
    dosputs("\033[u");
}
