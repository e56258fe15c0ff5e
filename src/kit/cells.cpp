/*
 * Copies, recolours and shifts screen cells. Reads come straight from video memory, two bytes a
 * cell with the character first and the attribute second, while writes go through the console at
 * its cursor. Since the screen is both source and target, cells are read before they are
 * overwritten. Writes stop short of the bottom-right cell to keep the screen from scrolling.
 */
#include <cstring>

#include "kit/dataout.h"
#include "kit/video.h"
#include "platform/console.h"

namespace {

constexpr int CELLS = SCREEN_COLS * SCREEN_ROWS;

int cellindex(int col, int row) {
    return row * SCREEN_COLS + col;
}
uint8_t cellchar(int index) {
    return videoram()[index * 2];
}
uint8_t cellattr(int index) {
    return videoram()[index * 2 + 1];
}

bool onscreen(int col, int row) {
    return col >= 0 && col < SCREEN_COLS && row >= 0 && row < SCREEN_ROWS;
}

// The last column a write on this row may reach without touching the bottom-right cell.
int lastcol(int row) {
    return row == SCREEN_ROWS - 1 ? SCREEN_COLS - 2 : SCREEN_COLS - 1;
}

// n cut so that the cells from index on stay inside video memory.
int cellsfrom(int index, int n) {
    if (n < 0) return 0;
    // The count may run on into later rows; only the end of the screen limits it.
    return n < CELLS - index ? n : CELLS - index;
}

}  // namespace

void savescreen(uint8_t* buffer) {
    memcpy(buffer, videoram(), SCREEN_SAVE_BYTES);
}

// The cursor is placed once and wraps from row to row, so the cells must go out in order without
// gaps.
void restorescreen(const uint8_t* buffer) {
    dosputs("\033[s");
    biossetcursor(0, 0);
    for (int i = 0; i < CELLS - 1; ++i) {
        sgrattr(buffer[i * 2 + 1]);
        putdata(static_cast<char>(buffer[i * 2]));
    }
    dosputs("\033[u");
}

// The buffer needs two bytes for each cell plus one for the closing zero. A start off the screen
// stores just that zero.
void savecells(int col, int row, uint8_t* buffer, int n) {
    if (!onscreen(col, row)) {
        buffer[0] = 0;
        return;
    }
    int from = cellindex(col, row);
    n = cellsfrom(from, n);
    memcpy(buffer, videoram() + from * 2, static_cast<size_t>(n) * 2);
    buffer[n * 2] = 0;
}

void recolor(int col, int row, char* buffer, uint8_t attr, int n) {
    if (!onscreen(col, row)) {
        buffer[0] = '\0';
        return;
    }
    int from = cellindex(col, row);
    n = cellsfrom(from, n);
    for (int i = 0; i < n; ++i) buffer[i] = static_cast<char>(cellchar(from + i));
    buffer[n] = '\0';
    printat(col, row, buffer, attr);
}

// Each character is read and written back in place under the new attribute. The cursor is not
// restored and ends after the last cell written.
void recolorbox(int left, int top, int right, int bottom, uint8_t attr) {
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right >= SCREEN_COLS) right = SCREEN_COLS - 1;
    if (bottom >= SCREEN_ROWS) bottom = SCREEN_ROWS - 1;
    if (left > right || top > bottom) return;
    sgrattr(attr);
    for (int row = top; row <= bottom; ++row) {
        int to = right < lastcol(row) ? right : lastcol(row);
        biossetcursor(left, row);
        for (int col = left; col <= to; ++col)
            putdata(static_cast<char>(cellchar(cellindex(col, row))));
    }
}

void scrollup(int left, int top, int right, int bottom, uint8_t attr) {
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right >= SCREEN_COLS) right = SCREEN_COLS - 1;
    if (bottom >= SCREEN_ROWS) bottom = SCREEN_ROWS - 1;
    if (left > right || top > bottom) return;
    int width = right - left + 1;
    uint8_t cells[SCREEN_COLS * 2 + 1];
    dosputs("\033[s");
    // Going downwards reads each row before it is overwritten. With top 5 and bottom 8, rows 6, 7
    // and 8 move to 5, 6 and 7, and row 8 is then blanked. A single row is only blanked.
    for (int row = top; row < bottom; ++row) {
        savecells(left, row + 1, cells, width);
        biossetcursor(left, row);
        for (int i = 0; i < width; ++i) {
            sgrattr(cells[i * 2 + 1]);
            putdata(static_cast<char>(cells[i * 2]));
        }
    }
    int to = right < lastcol(bottom) ? right : lastcol(bottom);
    biossetcursor(left, bottom);
    sgrattr(attr);
    for (int col = left; col <= to; ++col) dosputc(' ');
    dosputs("\033[u");
}

int celloffset(int col, int row) {
    return row * SCREEN_COLS * 2 + col * 2;
}

void putcellattr(int offset, char ch, uint8_t attr) {
    if (offset < 0 || offset >= SCREEN_SAVE_BYTES) return;
    // Undoes celloffset: at 80 columns, offset 166 is column 3 of row 1, and 167 falls in the same
    // cell.
    int col = (offset % (SCREEN_COLS * 2)) / 2;
    int row = offset / (SCREEN_COLS * 2);
    if (col > lastcol(row)) return;
    dosputs("\033[s");
    sgrattr(attr);
    biossetcursor(col, row);
    putdata(ch);
    dosputs("\033[u");
}

void putcell(int offset, char ch) {
    if (offset < 0 || offset >= SCREEN_SAVE_BYTES) return;
    // The cell's own attribute is read and reused, so the offset must be checked before this
    // point.
    putcellattr(offset, ch, cellattr(offset / 2));
}

// Writes ch and then the n characters that stood from col on, so the one at col + n is lost. The
// cursor is not placed here: the caller must have it at col, row already.
void inschar(int col, int row, char ch, int n) {
    if (!onscreen(col, row) || col > lastcol(row)) return;
    if (n < 0) n = 0;
    if (col + n > lastcol(row)) n = lastcol(row) - col;
    int from = cellindex(col, row);
    char moved[SCREEN_COLS];
    for (int i = 0; i < n; ++i) moved[i] = static_cast<char>(cellchar(from + i));
    dosputs("\033[s");
    sgrattr(cellattr(from));
    putdata(ch);
    for (int i = 0; i < n; ++i) putdata(moved[i]);
    dosputs("\033[u");
}

// Here n counts the cell at col too: with n = 4, "ABCD" becomes "BCD" and the fill character. As
// in inschar, writing starts at the present cursor, and the moved cells take the attribute found
// at col.
void delchar(int col, int row, char fill, int n) {
    if (n <= 0 || !onscreen(col, row) || col > lastcol(row)) return;
    if (col + n - 1 > lastcol(row)) n = lastcol(row) - col + 1;
    int from = cellindex(col, row);
    char moved[SCREEN_COLS];
    for (int i = 0; i < n - 1; ++i) moved[i] = static_cast<char>(cellchar(from + 1 + i));
    dosputs("\033[s");
    sgrattr(cellattr(from));
    for (int i = 0; i < n - 1; ++i) putdata(moved[i]);
    putdata(fill);
    dosputs("\033[u");
}
