/*
 * Checks the frame around the screen, its clock and keyboard status on the bottom row, and the key
 * reading that keeps both up to date. The tests set the clock and the BIOS status byte themselves
 * and then look at the screen cells. keyready doubles as the idle step: it redraws the clock or
 * the status when the second or the status byte has changed since the last call, so tests call it
 * once to take the current state before they expect silence.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/video.h"
#include "platform/console.h"
#include "support/headless_fixture.h"

namespace {

using FrameTest = HeadlessFixture;

struct clockcase {
    int year, month, day, hour, minute, second;
    const char* time;
    const char* date;
};

// Hours above 12 lose 12, so 13 shows as 01 and 23 as 11. Noon stays 12 and the hour after
// midnight shows as 00, not 12.
TEST_F(FrameTest, ClockIsTwelveHourAndFramedByBlanks) {
    const clockcase cases[] = {
        {2001, 1, 5, 13, 5, 9, " 01:05:09 ", " 01/05/01 "},
        {1999, 12, 31, 0, 30, 0, " 00:30:00 ", " 12/31/99 "},
        {2026, 6, 1, 12, 0, 59, " 12:00:59 ", " 06/01/26 "},
        {2026, 6, 1, 23, 59, 1, " 11:59:01 ", " 06/01/26 "},
    };
    for (const clockcase& c : cases) {
        setclock(c.year, c.month, c.day, c.hour, c.minute, c.second);
        showclock();
        EXPECT_EQ(text(3, 24, 10), c.time);
        EXPECT_EQ(text(16, 24, 10), c.date);
        EXPECT_EQ(attr(4, 24), uicolors[1]);
    }
}

TEST_F(FrameTest, MainframeLaysOutTheBottomRow) {
    setclock(2001, 1, 5, 13, 5, 9);
    // Titles are centred over 79 columns: nine letters start at (79 - 9) / 2 = 35, six at 36.
    mainframe("Title One", "Second");
    EXPECT_EQ(text(0, 0, 1), "\xC9");
    EXPECT_EQ(text(79, 0, 1), "\xBB");
    EXPECT_EQ(text(0, 24, 3), "\xC8\xCD\xCD");
    EXPECT_EQ(text(3, 24, 10), " 01:05:09 ");
    EXPECT_EQ(text(16, 24, 10), " 01/05/01 ");
    EXPECT_EQ(text(32, 24, 11), " F1 \xCD help ");
    EXPECT_EQ(attr(33, 24), uicolors[20]);
    EXPECT_EQ(text(47, 24, 31), " caps: OFF  num: OFF  ins: OFF ");
    EXPECT_EQ(text(78, 24, 2), "\xCD ") << "the bottom-right cell is never written";
    EXPECT_EQ(text(35, 1, 9), "Title One");
    EXPECT_EQ(text(36, 2, 6), "Second");
    EXPECT_EQ(attr(36, 2), uicolors[2]);
}

TEST_F(FrameTest, WithoutTheFrameOnlyTheTitlesAreShown) {
    frameflag = 0;
    mainframe("Alone", "");
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(row(0), std::string(80, ' '));
    EXPECT_EQ(text(37, 1, 5), "Alone");
}

// BIOS status bits: 80h is insert, 40h Caps Lock, 20h Num Lock. Insert mode switches the cursor to
// shape 3, and its end brings back the shape set before.
TEST_F(FrameTest, StatusFieldFollowsTheKeyboardStatusByte) {
    *bioskbstatus() = 0x40 | 0x80;
    cursorshape(1);
    showstatus();
    EXPECT_EQ(text(47, 24, 31), " caps: ON   num: OFF  ins: ON  ");
    EXPECT_EQ(getshape(), 3) << "insert mode shows the half block";
    *bioskbstatus() = 0x20;
    showstatus();
    EXPECT_EQ(text(47, 24, 31), " caps: OFF  num: ON   ins: OFF ");
    EXPECT_EQ(getshape(), 1);
}

// Shape 0 is the hidden cursor, which the insert shape must not replace, or it would appear on
// screens without a field.
TEST_F(FrameTest, InsertWhileTheCursorIsHiddenKeepsItHidden) {
    cursorshape(0);
    *bioskbstatus() = 0x80;
    showstatus();
    EXPECT_EQ(getshape(), 0);
}

TEST_F(FrameTest, IdleStepRedrawsOnlyWhatChanged) {
    keyready(1);  // takes the current second and status byte
    cleartap();
    keyready(1);
    EXPECT_EQ(tap(), "") << "nothing changed, nothing drawn";

    *bioskbstatus() = 0x02;  // Shift alone
    EXPECT_EQ(keyready(1), 0);
    // The Shift bit alters none of the three words, but the redraw goes by the whole byte, so the
    // same text is sent again.
    EXPECT_NE(tap().find(" caps: OFF  num: OFF  ins: OFF "), std::string::npos);
    EXPECT_EQ(text(47, 24, 31), " caps: OFF  num: OFF  ins: OFF ");

    cleartap();
    setclock(2026, 6, 1, 10, 0, 7);
    keyready(1);
    EXPECT_EQ(text(3, 24, 10), " 10:00:07 ");
    cleartap();
    setclock(2026, 6, 1, 10, 0, 8);
    // The second has changed, but an argument of 0 leaves the clock out.
    keyready(0);
    EXPECT_EQ(tap(), "") << "callers that pass no clock get none";
}

// A key word with an ASCII low byte, such as 1E61h, gives that byte and isext 0. F1 has none, so
// its scan code 3Bh is returned with isext 1. keyready reports a waiting key without taking it, so
// Enter is still there for the last getkey.
TEST_F(FrameTest, GetkeySplitsAsciiAndExtendedKeys) {
    keys({0x1E61, headless::F1, headless::ENTER});
    int isext = -1;
    EXPECT_EQ(getkey(&isext, 1), 'a');
    EXPECT_EQ(isext, 0);
    EXPECT_EQ(getkey(&isext, 1), 0x3B);
    EXPECT_EQ(isext, 1);
    EXPECT_EQ(keyready(1), 1);
    EXPECT_EQ(getkey(&isext, 1), 13);
    EXPECT_EQ(isext, 0);
}

}  // namespace
