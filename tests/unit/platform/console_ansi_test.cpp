// The virtual ANSI driver, seen through video memory and the BIOS cursor.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"

namespace {

// Opens the headless console anew around each test, so text and colours left on the screen by one
// test do not reach the next.
class AnsiDriver : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test writes to a console
    // that did not open.
    void SetUp() override { ASSERT_EQ(consoleopen(consolekind::headless), 0); }
    void TearDown() override { consoleclose(); }

    // Returns column first, then row, both counted from 0. The -1 start values keep a call that
    // stored nothing from passing as the home position.
    static std::pair<int, int> cursor() {
        int col = -1, row = -1;
        biosgetcursor(&col, &row);
        return {col, row};
    }
    // Takes n characters of a row from a zero-based column. substr shortens a length that runs
    // past the end, so a comparison near column 79 must ask for what fits.
    static std::string text(int col, int row, int n) { return headlessrow(row).substr(col, n); }
};

TEST_F(AnsiDriver, CharactersGoAtTheCursorInTheCurrentAttribute) {
    // ANSI and the attribute byte order the red and blue bits the other way round: 33 becomes 6,
    // bold adds 8, and 44 becomes 1 in the high nibble, which gives 1Eh.
    dosputs("\033[1;33;44m");
    biossetcursor(10, 3);
    dosputs("Hi");
    EXPECT_EQ(text(10, 3, 2), "Hi");
    EXPECT_EQ(headlessattr(10, 3), 0x1E);
    EXPECT_EQ(headlessattr(11, 3), 0x1E);
    // The cell after the text keeps 07h, since a colour change affects only what is written later.
    EXPECT_EQ(headlessattr(12, 3), 0x07);
    EXPECT_EQ(cursor(), std::make_pair(12, 3));
}

TEST_F(AnsiDriver, WrapsAtTheRightEdgeAndScrollsAtTheBottomRight) {
    // Column 79 is the last one: A fills it, the cursor wraps to column 0 of row 6, and B leaves
    // it at column 1.
    biossetcursor(79, 5);
    dosputs("AB");
    EXPECT_EQ(text(79, 5, 1), "A");
    EXPECT_EQ(text(0, 6, 1), "B");
    EXPECT_EQ(cursor(), std::make_pair(1, 6));

    // A marker on row 0 makes the scroll visible: it must be gone once the screen has moved up.
    biossetcursor(0, 0);
    dosputs("top");
    biossetcursor(78, 24);
    dosputs("\033[42mYZ");  // Z lands in the last cell: the screen moves up one row
    EXPECT_EQ(text(0, 0, 3), "   ");
    // Y and Z were written on row 24 and are found on row 23, so the scroll comes with the write
    // to the last cell and does not wait for another character.
    EXPECT_EQ(text(78, 23, 2), "YZ");
    EXPECT_EQ(headlessrow(24), std::string(80, ' '));
    EXPECT_EQ(headlessattr(0, 24), 0x27);  // the new row is blank in the current attribute
    EXPECT_EQ(cursor(), std::make_pair(0, 24));
}

TEST_F(AnsiDriver, ControlCharacters) {
    biossetcursor(5, 2);
    // From column 5, a and b land in 5 and 6. CR returns to column 0 without erasing, c overwrites
    // that cell, and the cursor rests at column 1 for the line feed below.
    dosputs("ab\rc");
    EXPECT_EQ(text(0, 2, 7), "c    ab");
    dosputs("\n");
    EXPECT_EQ(cursor(), std::make_pair(1, 3));  // LF keeps the column
    dosputs("\b\b\bx");                         // BS stops at column 0 and does not erase
    EXPECT_EQ(cursor(), std::make_pair(1, 3));
    EXPECT_EQ(text(0, 3, 1), "x");
    // Tab goes from column 1 to the next multiple of 8, so T lands in column 8 and leaves the
    // cursor at 9, where the bell must not move it.
    dosputs("\tT");
    EXPECT_EQ(text(8, 3, 1), "T");
    unsigned before = headlessbeeps();
    dosputs("\a");
    EXPECT_EQ(headlessbeeps(), before + 1);
    EXPECT_EQ(cursor(), std::make_pair(9, 3));
    // Glyph bytes that no control gives meaning to are shown as they are.
    dosputc('\x01');
    dosputc('\xCD');
    EXPECT_EQ(text(9, 3, 2), "\x01\xCD");
}

TEST_F(AnsiDriver, LineFeedOnTheLastRowScrolls) {
    // Text on row 1 moves to row 0 when the line feed scrolls, while the cursor stays on row 24 in
    // column 4.
    biossetcursor(0, 1);
    dosputs("second");
    biossetcursor(4, 24);
    dosputs("\n");
    EXPECT_EQ(text(0, 0, 6), "second");
    EXPECT_EQ(cursor(), std::make_pair(4, 24));
}

TEST_F(AnsiDriver, ClearScreenUsesTheCurrentAttributeAndHomesTheCursor) {
    // X goes to row 12, column 40 counted from 1, which is cell (39, 11). Then 41 gives background
    // 4 and 37 foreground 7, so the cleared cells carry 47h.
    dosputs("\033[12;40HX\033[0;41;37m\033[2J");
    EXPECT_EQ(text(39, 11, 1), " ");
    for (int row : {0, 12, 24}) {
        EXPECT_EQ(headlessrow(row), std::string(80, ' '));
        EXPECT_EQ(headlessattr(79, row), 0x47);
    }
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
}

TEST_F(AnsiDriver, EraseToEndOfLineFromTheCursor) {
    biossetcursor(0, 7);
    dosputs("0123456789");
    biossetcursor(4, 7);
    // The erase includes the cursor's own cell: columns 4 to 79 are 76 blanks in 17h, blue behind
    // the foreground 7 still in force. Column 3 and the next row stay at 07h.
    dosputs("\033[44m\033[K");
    EXPECT_EQ(headlessrow(7), "0123" + std::string(76, ' '));
    EXPECT_EQ(headlessattr(3, 7), 0x07);
    EXPECT_EQ(headlessattr(4, 7), 0x17);
    EXPECT_EQ(headlessattr(79, 7), 0x17);
    EXPECT_EQ(headlessattr(0, 8), 0x07);
    EXPECT_EQ(cursor(), std::make_pair(4, 7));
}

TEST_F(AnsiDriver, CursorPositioningIsOneBasedAndClamped) {
    // The sequence names the row first, while the expected pair has the column first. A missing or
    // zero parameter counts as 1, so ESC [ ;7H is row 0, column 6, and the final f acts like H.
    struct {
        const char* seq;
        int col, row;
    } cases[] = {
        {"\033[5;10H", 9, 4},     {"\033[H", 0, 0},    {"\033[;7H", 6, 0},  {"\033[3H", 0, 2},
        {"\033[99;999H", 79, 24}, {"\033[2;3f", 2, 1}, {"\033[0;0H", 0, 0},
    };
    for (const auto& c : cases) {
        // No case expects (40, 12), so a sequence that is ignored cannot pass by leaving the
        // cursor where it was.
        biossetcursor(40, 12);
        dosputs(c.seq);
        // Skipping the first byte keeps a raw ESC out of the failure message.
        EXPECT_EQ(cursor(), std::make_pair(c.col, c.row)) << c.seq + 1;
    }
}

TEST_F(AnsiDriver, SaveAndRestoreCursor) {
    biossetcursor(12, 8);
    dosputs("\033[s\033[20;1Hsomewhere\033[u");
    EXPECT_EQ(cursor(), std::make_pair(12, 8));
    EXPECT_EQ(text(0, 19, 9), "somewhere");
}

TEST_F(AnsiDriver, SelectGraphicRendition) {
    // Each sequence starts from attribute 07h; the kit's own examples are among them.
    struct {
        const char* seq;
        uint8_t attr;
    } cases[] = {
        {"\033[0;44;1;33m", 0x1E},   {"\033[1;37m", 0x0F},  {"\033[0;44m", 0x17},
        {"\033[0m", 0x07},           {"\033[m", 0x07},      {"\033[31m", 0x04},
        {"\033[1m\033[30m", 0x08},   {"\033[47;30m", 0x70}, {"\033[1;36;45m", 0x5B},
        {"\033[1;44m\033[0m", 0x07}, {"\033[32;99m", 0x02}, {"\033[46;1;31m", 0x3C},
    };
    for (const auto& c : cases) {
        // The attribute outlives a sequence, so without this reset a case such as ESC [31m would
        // keep the background or bold of the case before it.
        dosputs("\033[0m");
        biossetcursor(0, 0);
        // In the last case 46 gives background 3, bold adds 8 and 31 gives 4, so 3Ch. An unknown
        // number such as 99 is passed over and the 32 beside it still counts.
        dosputs(c.seq);
        dosputc('x');
        EXPECT_EQ(headlessattr(0, 0), c.attr) << c.seq + 1;
    }
}

TEST_F(AnsiDriver, UnknownAndBrokenSequencesShowNothing) {
    biossetcursor(0, 0);
    dosputs("\033[?7h\033[=3h\033[5n\033[12;34;56;78;90;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15z");
    // Twenty-digit parameters must not wrap to a small number: they end up clamped to the last
    // column and row, which the cursor check below confirms.
    dosputs("\033[99999999999999999999;99999999999999999999H");
    EXPECT_EQ(headlessrow(0), std::string(80, ' '));
    EXPECT_EQ(cursor(), std::make_pair(79, 24));
    biossetcursor(0, 1);
    dosputs("\033[3\rA");  // a control character ends the sequence and still acts
    EXPECT_EQ(text(0, 1, 2), "A ");
    biossetcursor(0, 2);
    dosputs("\033xy");  // ESC without "[": its glyph, then the text
    EXPECT_EQ(text(0, 2, 3), "\x1Bxy");
}

TEST_F(AnsiDriver, TapHoldsEveryByteWritten) {
    // Drops earlier bytes so that the comparison covers this one write. The tap keeps the
    // sequences themselves, even those whose effect on the cursor cancels out.
    headlesstap().clear();
    dosputs("\033[s\033[1;1Hab\033[u");
    EXPECT_EQ(headlesstap(), "\033[s\033[1;1Hab\033[u");
}

}  // namespace
