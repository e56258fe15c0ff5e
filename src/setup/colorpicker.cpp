#include <cstdint>

#include "hostcfg/defaults.h"
#include "kit/keys.h"
#include "setup/colorchooser.h"

namespace {

constexpr int PALETTE_COLORS = 128;  // backgrounds 0-7 with foregrounds 0-15: no blink bit
constexpr uint8_t PALETTE_ATTR = 8;

int palettecol(int attr) {
    return PALETTE_LEFT + (attr & 15);
}
int paletterow(int attr) {
    return PALETTE_TOP + (attr >> 4);
}

// The frame round the current choice: the background of its row, a black foreground,
// dark grey on the black row so that it shows.
uint8_t markattr(int row) {
    const int background = row - PALETTE_TOP;
    return static_cast<uint8_t>(background << 4 | (background == 0 ? 8 : 0));
}

void drawpalette(int col, int row) {
    clearbox(28, 7, 47, 18, PALETTE_ATTR);
    drawbox(29, 8, 46, 17, PALETTE_ATTR, 1);
    for (int attr = 0; attr < PALETTE_COLORS; ++attr)
        printat(palettecol(attr), paletterow(attr), "X", static_cast<uint8_t>(attr));
    drawbox(col - 1, row - 1, col + 1, row + 1, markattr(row), 1);
}

}  // namespace

void colorpicker(int col, int row) {
    const uint8_t index = regionmap[row][col];
    // A colour word from the file may carry bits the palette does not offer (blink, or
    // above a byte); the choice starts on the palette colour of its low seven bits.
    const int current = defrec.colors[index] & (PALETTE_COLORS - 1);
    uint8_t saved[SCREEN_SAVE_BYTES];
    savescreen(saved);
    int pcol = palettecol(current);
    int prow = paletterow(current);
    for (;;) {
        cursorat(pcol, prow);
        drawpalette(pcol, prow);
        cursorshape(0);
        int isext = 0;
        const int key = getkey(&isext, 1);
        if (isext) {
            movecursor(key, PALETTE_TOP, PALETTE_BOTTOM, PALETTE_LEFT, PALETTE_RIGHT, &pcol, &prow);
        } else if (key == KEY_ESC) {
            break;
        } else if (key == KEY_ENTER) {
            defrec.colors[index] =
                static_cast<uint16_t>((prow - PALETTE_TOP) * 16 + (pcol - PALETTE_LEFT));
            break;
        }
    }
    restorescreen(saved);
    cursorat(col, row);
    paintregions();
}
