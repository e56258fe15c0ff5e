/*
 * Moves a marker to and fro from the cursor position that busystart records. busytick counts in
 * busycount and calls busystep once per period; busystep draws or wipes one cell, and turns round
 * when the counter reaches the span. busyrestart reuses the recorded position, so busystart must
 * have run before it.
 */
#include "listing/busy.h"

#include <cstdio>

#include "kit/video.h"
#include "platform/console.h"
#include "platform/memory.h"

namespace {

constexpr int MEMORY_COL = 44;
constexpr int MEMORY_ROW = 22;
constexpr unsigned MEMORY_FIELD_MAX = 999;  // "%3d" holds three digits
constexpr int CELLS = 9;  // the marker's cells: one left of the start to seven right

struct busystate {
    char marker = '.';
    bool showmem = false;
    unsigned span = 8;
    bool forward = true;
    int startcol = 0;
    int startrow = 0;
    int col = 0;
} busy;

void putat(int col, char ch) {
    if (col < 0 || col >= SCREEN_COLS) return;
    // Output in the bottom-right cell can scroll the screen.
    if (col == SCREEN_COLS - 1 && busy.startrow == SCREEN_ROWS - 1) return;
    putcell(celloffset(col, busy.startrow), ch);
}

void showmemory() {
    const uint64_t kb = memfree() / 1024;
    char text[8];
    std::snprintf(text, sizeof text, "%3u",
                  kb > MEMORY_FIELD_MAX ? MEMORY_FIELD_MAX : static_cast<unsigned>(kb));
    printat(MEMORY_COL, MEMORY_ROW, text, uicolors[13]);
}

void setup(char ch, int showmem, unsigned period) {
    busy.marker = ch;
    busy.showmem = showmem != 0;
    busycount.mask = period > 0 ? period - 1 : 0;
    // Period 4 gives mask 3 and span 32: steps come at 4, 8 and so on, and the one at 32 turns the
    // marker round. The counter must hit the span exactly, so both derive from the same period.
    busy.span = 8 * (period > 0 ? period : 1);
    busycount.counter = 0;
    busy.forward = true;
    busy.col = busy.startcol;
}

}  // namespace

void busystart(char ch, int showmem, unsigned period) {
    busy.startcol = cursorcol();
    busy.startrow = cursorrow();
    setup(ch, showmem, period);
}

void busyrestart(char ch, int showmem, unsigned period) {
    for (int col = busy.startcol - 1; col < busy.startcol - 1 + CELLS; ++col)
        if (col >= 0 && col < SCREEN_COLS) printat(col, busy.startrow, " ", uicolors[13]);
    setup(ch, showmem, period);
    cursorat(busy.startcol, busy.startrow);
}

void busychar(char ch) {
    busy.marker = ch;
}

busyticks busycount;

void busystep() {
    if (busycount.counter == busy.span) {
        busy.forward = !busy.forward;
        busycount.counter = 0;
    }
    if (busy.forward) {
        putat(busy.col, busy.marker);
        ++busy.col;
    } else {
        putat(busy.col, ' ');
        --busy.col;
    }
    if (busy.showmem) showmemory();
    // Comes last because printing the memory figure leaves the cursor elsewhere.
    if (busy.col >= 0 && busy.col < SCREEN_COLS) cursorat(busy.col, busy.startrow);
}
