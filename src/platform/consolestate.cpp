/*
 * Blanks every cell in one attribute, leaving cursor and shape alone.
 */
#include "platform/consolestate.h"

void videostate::blank(uint8_t attr) {
    for (int i = 0; i < SCREEN_COLS * SCREEN_ROWS; ++i) {
        cells[i * 2] = ' ';
        cells[i * 2 + 1] = attr;
    }
}
