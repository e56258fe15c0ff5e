/*
 * Checks how a scrolling list turns a key into a new position, and how the scale in column 79
 * shows that position. scrollpos() reads the key from keystate and updates row, top and column
 * through pointers. The scale takes two steps: scaleinit() fixes its length, fill character and
 * first row, then scaleshow() draws it and colours the marker.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/fields.h"
#include "kit/frame.h"
#include "kit/scroll.h"
#include "kit/video.h"
#include "support/headless_fixture.h"

namespace {

using ScrollTest = HeadlessFixture;

// The selected entry is top + row, both counted from 0. columns is the highest column index, not a
// count: with 3, Tab goes left from 0 round to 3. redraw is wanted when top changes, since a mere
// cursor move leaves the listed entries in place; Ctrl-PgDn on an empty list reports it too.
struct scrollcase {
    int16_t key;
    int row, top, column, count, columns, visible;
    int newrow, newtop, newcolumn, redraw;
};

TEST_F(ScrollTest, ScrollposMovesThroughTheList) {
    // In the first case a page down would set top to 15, but 20 entries with 15 visible allow at
    // most 5. The 10 rows held back go to the cursor, which still lands on entry 15.
    const scrollcase cases[] = {
        {KS_PGDN, 0, 0, 0, 20, 0, 15, 10, 5, 0, 1},
        {KS_PGUP, 10, 5, 0, 20, 0, 15, 14, 0, 0, 1},
        {KS_PGUP, 7, 0, 0, 20, 0, 15, 0, 0, 0, 0},
        {KS_PGDN, 3, 0, 0, 40, 0, 15, 0, 15, 0, 1},
        {KS_PGDN, 3, 5, 0, 20, 0, 15, 3, 5, 0, 0},
        {KS_UP, 0, 3, 0, 20, 0, 15, 0, 2, 0, 1},
        {KS_UP, 4, 3, 0, 20, 0, 15, 3, 3, 0, 0},
        {KS_UP, 0, 0, 0, 20, 0, 15, 0, 0, 0, 0},
        {KS_DOWN, 14, 0, 0, 20, 0, 15, 14, 1, 0, 1},
        {KS_DOWN, 14, 5, 0, 20, 0, 15, 14, 5, 0, 0},
        {KS_DOWN, 2, 0, 0, 3, 0, 15, 2, 0, 0, 0},
        {KS_DOWN, 1, 0, 0, 3, 0, 15, 2, 0, 0, 0},
        {KS_CTRLPGUP, 3, 4, 0, 30, 0, 15, 0, 4, 0, 0},
        {KS_CTRLPGUP, 0, 4, 0, 30, 0, 15, 0, 0, 0, 1},
        {KS_CTRLPGDN, 2, 4, 0, 30, 0, 15, 14, 4, 0, 0},
        {KS_CTRLPGDN, 14, 4, 0, 30, 0, 15, 14, 15, 0, 1},
        {KS_TAB, 5, 0, 0, 20, 3, 15, 5, 0, 3, 0},
        {KS_TAB, 5, 0, 2, 20, 3, 15, 5, 0, 1, 0},
        {KS_ENTER, 5, 0, 1, 20, 3, 15, 5, 0, 2, 0},
        {KS_ENTER, 5, 0, 3, 20, 3, 15, 6, 0, 0, 0},  // Enter on the last field goes down
        {KS_ESC, 5, 2, 1, 20, 3, 15, 5, 2, 1, 0},
        // An empty list: the cursor stays on row 0 whatever the key.
        {KS_CTRLPGDN, 0, 0, 0, 0, 0, 15, 0, 0, 0, 1},
        {KS_PGUP, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0},
        {KS_PGDN, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0},
        {KS_DOWN, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0},
    };
    for (const scrollcase& c : cases) {
        keystate = c.key;
        int row = c.row;
        int top = c.top;
        int column = c.column;
        int redraw = scrollpos(&row, &top, &column, c.count, c.columns, c.visible);
        EXPECT_EQ(row, c.newrow) << "key " << c.key << " row " << c.row << " top " << c.top;
        EXPECT_EQ(top, c.newtop) << "key " << c.key << " row " << c.row << " top " << c.top;
        EXPECT_EQ(column, c.newcolumn) << "key " << c.key;
        EXPECT_EQ(redraw != 0, c.redraw != 0) << "key " << c.key << " row " << c.row;
    }
}

TEST_F(ScrollTest, ScaleMarkerFollowsThePosition) {
    // A length of 15 gives 16 cells, rows 5 to 20, between the arrows. The marker row is 5 +
    // position * 15 / last, rounded down: 5 of 10 gives 5 + 7 = 12. A position beyond last stays
    // on row 20, and a last of 0 must not be divided by.
    scaleinit(15, 0xB1, 5);
    struct markcase {
        long position, last;
        int row;
    };
    for (const markcase& c :
         {markcase{0, 0, 5}, markcase{10, 10, 20}, markcase{5, 10, 12}, markcase{30, 10, 20}}) {
        scaleshow(c.position, c.last);
        EXPECT_EQ(text(79, 4, 1), "\x18");
        EXPECT_EQ(text(79, 21, 1), "\x19");
        for (int r = 5; r <= 20; ++r) {
            EXPECT_EQ(text(79, r, 1), "\xB1");
            EXPECT_EQ(attr(79, r), r == c.row ? uicolors[22] : uicolors[21])
                << "position " << c.position << " of " << c.last << " row " << r;
        }
    }
}

TEST_F(ScrollTest, TheLargestScaleFillsTheColumnButNotTheLastCell) {
    // 22 gives 23 cells, and with two arrows that fills all 25 rows. The text keeps its down arrow
    // although scaleshow() leaves it undrawn.
    scaleinit(22, 0xB1, 1);
    EXPECT_EQ(std::string(scale.text), "\x18" + std::string(23, '\xB1') + "\x19");
    scaleshow(22, 22);
    EXPECT_EQ(text(79, 0, 1), "\x18");
    for (int r = 1; r <= 23; ++r) EXPECT_EQ(text(79, r, 1), "\xB1") << "row " << r;
    EXPECT_EQ(attr(79, 23), uicolors[22]);
    EXPECT_EQ(text(79, 24, 1), " ") << "the down arrow would fall on the bottom-right cell";
    EXPECT_EQ(row(0).substr(0, 79), std::string(79, ' ')) << "the screen did not scroll";
}

TEST_F(ScrollTest, ScaleNeedsTheFrame) {
    scaleinit(15, 0xB1, 5);
    frameflag = 0;
    scaleshow(1, 2);
    EXPECT_EQ(tap(), "");
}

TEST_F(ScrollTest, ScaleAbove22EndsTheProgram) {
    // A length of 23 would need 26 rows. The check runs in a child process, so the exit does not
    // end the other tests.
    EXPECT_EXIT(scaleinit(23, 0xB1, 5), ::testing::ExitedWithCode(1), "");
}

}  // namespace
