/*
 * Drives the colour chooser with queued keys and checks the sample screen, the palette and the
 * cursor arithmetic behind both. Keys must be queued before colorchooser runs, starting with an
 * Enter for its instructions and ending with the keys that leave it. A chosen colour goes into
 * defrec, while defsaved keeps the stored copy, and a difference between the two brings up the
 * save question on leaving. movecursor is also called directly, with the bounds of the screen and
 * of the palette.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "setup/colorchooser.h"
#include "setup/defpages.h"
#include "setupfixture.h"

namespace {

using namespace headless;

constexpr uint16_t CTRLLEFT = extkey(0x73);
constexpr uint16_t CTRLRIGHT = extkey(0x74);
constexpr uint16_t CTRLHOME = extkey(0x77);
constexpr uint16_t CTRLPGUP = extkey(0x84);
constexpr uint16_t CTRLPGDN = extkey(0x76);

constexpr int DELETED_COLOR = 7;

class chooser : public setupfixture {
  protected:
    // From the starting cell (39, 15) to the DELETED date of the sample (24, 11).
    static void todeleted() {
        // Four rows up from 15 is row 11, and fifteen columns left from 39 is column 24. The
        // vector needs round brackets: with braces it would hold the two values 15 and LEFT
        // instead of fifteen LEFT keys.
        keys({UP, UP, UP, UP});
        keys(std::vector<uint16_t>(15, LEFT));
    }
};

TEST_F(chooser, RegionMapGivesEachCellItsColour) {
    keys({ENTER, ESC});
    EXPECT_TRUE(endsonscript([&] { colorchooser(); }));
    struct cellcase {
        int col, row;
        int color;
    };
    const cellcase cases[] = {
        {5, 0, 0},   {22, 5, 0},  {23, 14, 0}, {0, 10, 0},  {79, 12, 0}, {40, 24, 0},
        {1, 1, 4},   {78, 4, 4},  {12, 9, 0},  {14, 9, 1},  {24, 10, 2}, {24, 11, 7},
        {31, 11, 7}, {32, 11, 0}, {24, 12, 8}, {24, 13, 2}, {34, 14, 3}, {1, 15, 6},
        {1, 16, 5},  {78, 19, 5}, {5, 20, 0},  {30, 20, 2}, {40, 23, 6},
    };
    for (const cellcase& c : cases) {
        // The map is indexed row first, while attr and text take the column first.
        EXPECT_EQ(regionmap[c.row][c.col], c.color) << c.col << "," << c.row;
        if (c.color != 0) {
            EXPECT_EQ(attr(c.col, c.row), defrec.colors[c.color]) << c.col << "," << c.row;
        }
    }
    EXPECT_EQ(attr(12, 9), defrec.colors[0]);
    EXPECT_EQ(text(1, 11, 20), "HEXDISP.ARC     3022");
}

TEST_F(chooser, PickingTheDeletedColourChangesOnlyIt) {
    keys({ENTER});
    todeleted();
    // The palette opens on colour 15 (column 45, row 9): Right wraps to 0, Down gives 16.
    keys({ENTER, RIGHT, DOWN, ENTER, ESC, charkey('A'), ENTER});
    EXPECT_TRUE(endsonscript([&] { colorchooser(); }));
    EXPECT_EQ(defrec.colors[DELETED_COLOR], 16);
    for (int i = 0; i < 9; ++i) {
        if (i == DELETED_COLOR) continue;
        EXPECT_EQ(defrec.colors[i], defsaved.colors[i]) << i;
    }
    EXPECT_EQ(attr(24, 11), 16) << "the sample is recoloured";
    EXPECT_EQ(attr(24, 12), defrec.colors[8]);
    EXPECT_EQ(attr(24, 10), defrec.colors[2]);
}

TEST_F(chooser, EscInThePaletteKeepsTheColourAndEnterStoresEvenTheSame) {
    keys({ENTER});
    todeleted();
    // The first visit to the palette moves and gives up with Esc; the second stores the unmoved
    // colour. Both leave the record equal to the saved copy, so the last Esc exits without a
    // question.
    keys({ENTER, DOWN, ESC, ENTER, ENTER, ESC});
    EXPECT_TRUE(endsonscript([&] { colorchooser(); }));
    EXPECT_EQ(bytesof(defrec), bytesof(defsaved));
    EXPECT_FALSE(drawn("Exit TLVFiler Defaults Screen"));
}

TEST_F(chooser, PaletteWrapsAndNeverGivesBlink) {
    // The secondary lines' colour 2 sits on the black row; Up wraps to background 7: 72h.
    keys({ENTER, ENTER, UP, ENTER, ESC, ENTER});
    EXPECT_TRUE(endsonscript([&] { colorchooser(); }));
    EXPECT_EQ(defrec.colors[6], 0x72) << "the start cell (39,15) is a secondary line";
    EXPECT_EQ(filebytes("TLVFILER.DEF"), bytesof(defrec)) << "Y at the exit saves";
}

TEST_F(chooser, MovecursorWrapsWithinTheArea) {
    struct movecase {
        uint16_t key;
        int col, row;  // from
        int tocol, torow;
    };
    const movecase screen[] = {
        {RIGHT, 79, 5, 0, 5},      {LEFT, 0, 5, 79, 5},      {UP, 3, 0, 3, 24},
        {DOWN, 3, 24, 3, 0},       {HOME, 0, 0, 79, 24},     {PGUP, 79, 0, 0, 24},
        {END, 0, 24, 79, 0},       {PGDN, 79, 24, 0, 0},     {CTRLRIGHT, 70, 5, 79, 5},
        {CTRLRIGHT, 10, 5, 30, 5}, {CTRLLEFT, 10, 5, 0, 5},  {CTRLHOME, 40, 12, 0, 0},
        {CTRLPGUP, 40, 12, 79, 0}, {CTRLEND, 40, 12, 0, 24}, {CTRLPGDN, 40, 12, 79, 24},
        {INS, 40, 12, 40, 12},
    };
    for (const movecase& c : screen) {
        int col = c.col;
        int row = c.row;
        // Only the high byte of the key word is passed. Arrows wrap, but the Ctrl jumps stop at
        // the edge: Ctrl-Right goes from 10 to 30, and from 70 to 79 instead of 90. Home, PgUp,
        // End and PgDn move diagonally and wrap both ways, and a key such as Ins leaves the
        // position alone.
        movecursor(c.key >> 8, 0, 24, 0, 79, &col, &row);
        EXPECT_EQ(col, c.tocol) << "key " << (c.key >> 8) << " from " << c.col << "," << c.row;
        EXPECT_EQ(row, c.torow) << "key " << (c.key >> 8) << " from " << c.col << "," << c.row;
    }
    int col = PALETTE_RIGHT;
    int row = PALETTE_BOTTOM;
    // From the bottom right corner, Down wraps only the row and Right then wraps only the column,
    // so the two together reach the top left.
    movecursor(DOWN >> 8, PALETTE_TOP, PALETTE_BOTTOM, PALETTE_LEFT, PALETTE_RIGHT, &col, &row);
    movecursor(RIGHT >> 8, PALETTE_TOP, PALETTE_BOTTOM, PALETTE_LEFT, PALETTE_RIGHT, &col, &row);
    EXPECT_EQ(col, PALETTE_LEFT);
    EXPECT_EQ(row, PALETTE_TOP);
}

}  // namespace
