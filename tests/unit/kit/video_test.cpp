/*
 * Checks the screen routines in two ways: by the cells that result and by the exact bytes sent,
 * which tap() collects until cleartap(). Drawing goes through sgrattr(), which compares the wanted
 * colour with the one cached in video and sends only the difference. The cache outlives a single
 * call, so the bytes of one drawing depend on the colour the previous one left. Writing the
 * bottom-right cell would scroll the screen, and several tests check that it is left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/video.h"
#include "platform/console.h"
#include "support/headless_fixture.h"

namespace {

using VideoTest = HeadlessFixture;

struct sgrcase {
    uint8_t cachebg;
    uint8_t cachefg;
    uint8_t attr;
    const char* sent;
};

TEST_F(VideoTest, SgrattrSendsOnlyWhatChanges) {
    // A new background or a dimmed foreground needs a reset, after which black and 7 are already
    // in force and are not sent. So 0x1E over 0 and 7 gives 0 for the reset, 44 for background 1,
    // and 1;33 for foreground 14, while 0x17 over 1 and 14 needs only 0;44. The numbers differ
    // because the attribute byte and the escape codes order red and blue differently.
    const sgrcase cases[] = {
        {0, 7, 0x1E, "\033[0;44;1;33m"},
        {1, 14, 0x17, "\033[0;44m"},
        {0, 7, 0x0F, "\033[1;37m"},
        {0, 15, 0x07, "\033[0m"},         // dimming a bright foreground needs a reset
        {3, 7, 0x07, "\033[0m"},          // back to a black background
        {4, 2, 0x42, ""},                 // nothing changes: nothing is sent
        {2, 7, 0x2C, "\033[1;31m"},       // only the foreground
        {0, 7, 0x9E, "\033[0;44;1;33m"},  // the blink bit is outside the model
    };
    for (const sgrcase& c : cases) {
        video.cachebg = c.cachebg;
        video.cachefg = c.cachefg;
        cleartap();
        sgrattr(c.attr);
        EXPECT_EQ(tap(), c.sent) << "attr " << int(c.attr);
        EXPECT_EQ(video.cachebg, (c.attr >> 4) & 7);
        EXPECT_EQ(video.cachefg, c.attr & 0x0F);
    }
}

TEST_F(VideoTest, KitinitStartsWithAFullResetAndAClearScreen) {
    video.cachebg = 0;
    video.cachefg = 0;
    kitinit();
    // A blank in 0x7F comes first, then 0x07. Against a cache of 0 and 0 the first colour differs
    // in both halves and is sent whole, and the step to 0x07 needs a reset, so console and cache
    // agree before the clear.
    EXPECT_EQ(tap(), "\033[s\033[0;47;1;37m \033[u\033[s\033[0m\033[2J\033[u");
    EXPECT_EQ(row(0), std::string(80, ' '));
    EXPECT_EQ(attr(0, 0), 0x07);
}

TEST_F(VideoTest, AfterKitinitTheCacheMatchesTheConsole) {
    sgrattr(0x07);
    EXPECT_EQ(tap(), "");
    sgrattr(0x1F);
    EXPECT_EQ(tap(), "\033[0;44;1;37m");
}

TEST_F(VideoTest, PrintatSavesPositionsColoursAndRestores) {
    printat(0, 0, "", 0x1E);
    EXPECT_EQ(tap(), "") << "an empty text sends nothing, not even the colour";
    cursorat(5, 5);
    printat(10, 3, "Hi", 0x1E);
    // The bytes hold no move to column 10, row 3, and none from cursorat(): positioning does not
    // pass through the tapped output.
    EXPECT_EQ(tap(), "\033[s\033[0;44;1;33mHi\033[u");
    EXPECT_EQ(text(10, 3, 2), "Hi");
    EXPECT_EQ(attr(10, 3), 0x1E);
    EXPECT_EQ(cursorcol(), 5);
    EXPECT_EQ(cursorrow(), 5);
    printcur(2, 4, "abc", 0x07);
    // printcur() leaves the cursor after its text, at 2 + 3 = 5, where printat() puts it back.
    EXPECT_EQ(cursorcol(), 5);
    EXPECT_EQ(cursorrow(), 4);
}

TEST_F(VideoTest, PrintatIsCutAtTheRowEnd) {
    std::string longtext(90, 'x');
    printat(70, 10, longtext.c_str(), 0x07);
    EXPECT_EQ(text(70, 10, 10), std::string(10, 'x'));
    EXPECT_EQ(row(11), std::string(80, ' '));
    printat(75, 24, longtext.c_str(), 0x07);
    // Five cells remain from column 75, but on row 24 only four are written, as the fifth is the
    // bottom-right cell.
    EXPECT_EQ(text(75, 24, 5), "xxxx ");
    EXPECT_EQ(row(0)[0], ' ') << "the screen did not scroll";
}

TEST_F(VideoTest, ControlBytesInTextShowAsGlyphsAndActOnNothing) {
    printat(0, 0, "top", 0x07);
    const std::string data = "A\033[2J\r\n\b\aZ";
    // The data is ten bytes long: A, four for the clear sequence, CR, LF, backspace, bell and Z.
    // That puts Z in column 19.
    printat(10, 5, data.c_str(), 0x1E);
    EXPECT_EQ(text(10, 5, 10), data) << "every byte is a cell of its own";
    EXPECT_EQ(attr(19, 5), 0x1E);
    EXPECT_EQ(text(0, 0, 3), "top") << "ESC[2J did not clear the screen";
    EXPECT_EQ(text(0, 6, 10), std::string(10, ' ')) << "CR LF did not move the text";
    EXPECT_EQ(beeps(), 0u);
    uint8_t saved[SCREEN_SAVE_BYTES];
    savescreen(saved);
    clearscreen();
    restorescreen(saved);
    EXPECT_EQ(text(10, 5, 10), data) << "a saved screen comes back cell for cell";
    EXPECT_EQ(text(0, 0, 3), "top");
}

TEST_F(VideoTest, PrintcenterStartsAt39MinusHalfTheLength) {
    // Half the length is rounded down, so 11 and 10 characters both start at 39 - 5 = 34.
    printcenter(3, "12345678901", 0x07);
    printcenter(4, "1234567890", 0x07);
    EXPECT_EQ(row(3).find('1'), 34u);
    EXPECT_EQ(row(4).find('1'), 34u);
}

TEST_F(VideoTest, BoxNeverWritesTheBottomRightCell) {
    openbox(60, 20, 79, 24, 0x07, 1);
    EXPECT_EQ(text(60, 20, 20), "\xDA" + std::string(18, '\xC4') + "\xBF");
    // The last blank stands where the corner would be; the box below ends on row 23 and gets all
    // four corners.
    EXPECT_EQ(text(60, 24, 20), "\xC0" + std::string(18, '\xC4') + " ");
    EXPECT_EQ(row(0), std::string(80, ' ')) << "no scroll";
    clsattr(0x07);
    drawbox(60, 20, 79, 23, 0x07, 2);
    EXPECT_EQ(text(60, 23, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
    EXPECT_EQ(text(79, 21, 1), "\xBA");
}

TEST_F(VideoTest, BoxAndClearBytesComeInTheirOrder) {
    struct boxcase {
        int left, top, right, bottom;
        const char* sent;
    };
    // Corners top-left, top-right, bottom-right, bottom-left; the top and bottom edges;
    // then right and left on each inner row.
    const boxcase cases[] = {
        {10, 3, 13, 5, "\033[s\033[0;44;1;33m\xDA\xBF\xD9\xC0\xC4\xC4\xC4\xC4\xB3\xB3\033[u"},
        {76, 22, 79, 24, "\033[s\xDA\xBF\xC0\xC4\xC4\xC4\xC4\xB3\xB3\033[u"},
    };
    for (const boxcase& c : cases) {
        // This empties the collected bytes but not the colour cache. The second box therefore
        // sends no colour, as 0x1E is still in force, and it also lacks the \xD9 of the
        // bottom-right corner.
        cleartap();
        drawbox(c.left, c.top, c.right, c.bottom, 0x1E, 1);
        EXPECT_EQ(tap(), c.sent) << c.left << "," << c.top;
    }
    cleartap();
    clearbox(77, 23, 79, 24, 0x07);
    EXPECT_EQ(tap(), "\033[s\033[0m     \033[u") << "three blanks on row 23, two on row 24";
}

TEST_F(VideoTest, ClearboxLeavesTheLastCellOfRow24) {
    clsattr(0x07);
    printat(0, 23, "x", 0x07);
    cleartap();
    clearbox(78, 23, 79, 24, 0x1F);
    EXPECT_EQ(attr(78, 24), 0x1F);
    EXPECT_EQ(attr(79, 24), 0x07);
    EXPECT_EQ(attr(79, 23), 0x1F);
    EXPECT_EQ(text(0, 23, 1), "x") << "no scroll";
}

TEST_F(VideoTest, BoxOffClearsButDrawsNoFrame) {
    setenv("BOX", "no", 1);
    kitinit();
    // kitinit() has read the variable by now; left set, it would also switch off the boxes of
    // later tests in this process.
    unsetenv("BOX");
    EXPECT_EQ(video.box, 0);
    EXPECT_EQ(frameflag, 0);
    EXPECT_EQ(clockflag, 0);
    EXPECT_EQ(statusflag, 0);
    printat(12, 6, "old", 0x07);
    openbox(10, 5, 20, 8, 0x1F, 2);
    EXPECT_EQ(text(10, 5, 11), std::string(11, ' '));
    EXPECT_EQ(text(10, 6, 11), std::string(11, ' '));
    EXPECT_EQ(attr(10, 5), 0x1F);
}

TEST_F(VideoTest, ClockOffLeavesTheFrame) {
    setenv("CLOCK", "N", 1);
    kitinit();
    unsetenv("CLOCK");
    EXPECT_EQ(clockflag, 0);
    EXPECT_EQ(frameflag, 1);
    EXPECT_EQ(video.box, 1);
}

TEST_F(VideoTest, GetshapeFindsTheShapeOrMinusOne) {
    for (int shape = 0; shape <= 3; ++shape) {
        cursorshape(shape);
        EXPECT_EQ(getshape(), shape);
    }
    biossetshape(0x02, 0x05);
    EXPECT_EQ(getshape(), -1);
}

TEST_F(VideoTest, RestorescreenRedrawsAllButTheLastCell) {
    printat(0, 0, "AB", 0x1E);
    printat(5, 24, "Z", 0x07);
    uint8_t saved[SCREEN_SAVE_BYTES];
    savescreen(saved);
    clsattr(0x07);
    cleartap();
    restorescreen(saved);
    EXPECT_EQ(text(0, 0, 2), "AB");
    EXPECT_EQ(attr(1, 0), 0x1E);
    EXPECT_EQ(text(5, 24, 1), "Z");
    const std::string& sent = tap();
    EXPECT_EQ(sent.substr(0, 3), "\033[s");
    EXPECT_EQ(sent.substr(sent.size() - 3), "\033[u");
    // Two colour changes (into 1Eh, back to 07h), and 1999 characters.
    size_t sequences = 0;
    for (size_t at = sent.find("\033["); at != std::string::npos; at = sent.find("\033[", at + 1))
        ++sequences;
    // The four are the cursor save, the two colour changes and the cursor restore: neighbouring
    // cells of one colour share a single sequence.
    EXPECT_EQ(sequences, 4u);
    EXPECT_EQ(row(0).substr(0, 2), "AB");
}

TEST_F(VideoTest, CellOperationsShiftWithinARow) {
    printat(10, 5, "ABCDE", 0x4F);
    cursorat(11, 5);
    inschar(11, 5, 'X', 3);
    // The insert pushes E out of the range, so the delete that follows brings back a blank in its
    // place and not the E.
    EXPECT_EQ(text(10, 5, 5), "AXBCD");
    delchar(11, 5, ' ', 4);
    EXPECT_EQ(text(10, 5, 5), "ABCD ");
    EXPECT_EQ(attr(14, 5), 0x4F);
    putcellattr(celloffset(10, 5), 'q', 0x1E);
    EXPECT_EQ(text(10, 5, 1), "q");
    EXPECT_EQ(attr(10, 5), 0x1E);
    // Only the character is replaced here; putcellattr() above sets the colour as well.
    putcell(celloffset(12, 5), 'r');
    EXPECT_EQ(attr(12, 5), 0x4F);
    // Five old characters and the terminating zero: recolor() hands back the text it found.
    char buffer[6];
    recolor(10, 5, buffer, 0x07, 5);
    EXPECT_STREQ(buffer, "qBrD ");
    EXPECT_EQ(attr(13, 5), 0x07);
}

TEST_F(VideoTest, ScrollupMovesRowsWithTheirColours) {
    printat(2, 3, "one", 0x1E);
    printat(2, 4, "two", 0x2F);
    // The window is columns 2 to 6 of rows 3 and 4. Row 4 moves up with its colour, and the row it
    // leaves is blanked.
    scrollup(2, 3, 6, 4, 0x07);
    EXPECT_EQ(text(2, 3, 3), "two");
    EXPECT_EQ(attr(2, 3), 0x2F);
    EXPECT_EQ(text(2, 4, 5), "     ");
}

TEST_F(VideoTest, RecolorboxRewritesTheCharactersInANewColour) {
    printat(0, 24, std::string(79, 'y').c_str(), 0x07);
    recolorbox(0, 24, 79, 24, 0x1E);
    EXPECT_EQ(attr(78, 24), 0x1E);
    EXPECT_EQ(attr(79, 24), 0x07);
    EXPECT_EQ(text(0, 0, 1), " ") << "no scroll";
}

TEST_F(VideoTest, MonochromeAdapterTakesTheMonochromeSet) {
    setenv("NO_COLOR", "1", 1);
    kitinit();
    unsetenv("NO_COLOR");
    EXPECT_EQ(video.adapter, 0);
    EXPECT_EQ(video.colour, 0);
    EXPECT_EQ(uicolors[6], 0x70);
    // The same shape number stands for scan lines that depend on the adapter, so this must follow
    // the kitinit() that chose it.
    cursorshape(1);
    uint8_t start = 0;
    uint8_t end = 0;
    biosgetshape(&start, &end);
    EXPECT_EQ(start, 0x0B);
    EXPECT_EQ(end, 0x0C);
}

}  // namespace
