/*
 * Drives the single-field editors, inputstr and inputnum, with queued keys and checks the stored
 * value, the cells on the screen, the beeps and the key that ended the field. Keys have to be
 * queued before the call, because the editor reads them until one ends the field. The edited text
 * comes back padded with blanks to the field width, and inputnum converts it into a variable whose
 * size depends on the type letter. The beep count runs on through a test, so checks use a
 * difference or a running total.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/fields.h"
#include "kit/video.h"
#include "platform/console.h"
#include "support/headless_fixture.h"

namespace {

using namespace headless;

class FieldsTest : public HeadlessFixture {
  protected:
    // Edits start in a text field at 10,5 with the keys given, then Enter.
    std::string edit(const char* start, int width, int clear, std::vector<uint16_t> codes,
                     const uint8_t* chars = anychars, int upcase = 0) {
        codes.push_back(ENTER);
        keys(codes);
        // A marker in the cell right after the field shows any write beyond its width.
        printat(10 + width, 5, "|", 0x07);
        char result[82];
        inputstr(10, 5, width, "", start, result, chars, upcase, clear, 0);
        EXPECT_EQ(keystate, KS_ENTER);
        EXPECT_EQ(text(10 + width, 5, 1), "|") << "nothing is written past the field";
        return result;
    }
};

// One edit in a field of five cells, with the result padded to five and the number of beeps
// expected.
struct editcase {
    const char* name;
    const char* start;
    int clear;
    std::vector<uint16_t> keys;
    const char* result;
    unsigned beeps;
};

// Inserting shifts the rest right and drops what leaves the field: X at position 1 of ABCDE gives
// AXBCD. End goes behind the last non-blank character, which in a full field is one past the last
// cell. There both Right and a typed character beep, and with Left at position 0 that makes the 3
// beeps of that row.
TEST_F(FieldsTest, EditingKeys) {
    const editcase cases[] = {
        {"enter at once", "ABC", 0, {}, "ABC  ", 0},
        {"clear flag: first key replaces", "HELLO", 1, {charkey('X')}, "X    ", 0},
        {"overwrite", "HELLO", 0, {charkey('X')}, "XELLO", 0},
        {"insert at 1", "ABCDE", 0, {INS, RIGHT, charkey('X')}, "AXBCD", 0},
        {"insert at the last cell",
         "ABCDE",
         0,
         {INS, RIGHT, RIGHT, RIGHT, RIGHT, charkey('X')},
         "ABCDX",
         0},
        {"del at 1", "ABCDE", 0, {RIGHT, DEL}, "ACDE ", 0},
        {"del after the end", "ABCDE", 0, {END, DEL}, "ABCDE", 0},
        {"backspace", "ABCDE", 0, {RIGHT, RIGHT, BACKSPACE}, "ACDE ", 0},
        {"backspace at 0", "ABCDE", 0, {BACKSPACE}, "ABCDE", 1},
        {"end then type", "AB", 0, {END, charkey('X')}, "ABX  ", 0},
        {"end of a blank field", "", 0, {END, charkey('Q')}, "Q    ", 0},
        {"ctrl-end", "ABCDE", 0, {RIGHT, RIGHT, CTRLEND}, "AB   ", 0},
        {"F10 undoes, End goes after the text",
         "HEL",
         1,
         {charkey('Q'), F10, END, charkey('X')},
         "HELX ",
         0},
        {"home", "ABCDE", 0, {END, HOME, charkey('z')}, "zBCDE", 0},
        {"left at 0, right at the end, typing past it",
         "ABCDE",
         0,
         {LEFT, END, RIGHT, charkey('X')},
         "ABCDE",
         3},
        {"control keys are not in the set", "ABC", 0, {charkey('\x01')}, "ABC  ", 1},
    };
    for (const editcase& c : cases) {
        unsigned before = beeps();
        EXPECT_EQ(edit(c.start, 5, c.clear, c.keys), c.result) << c.name;
        EXPECT_EQ(beeps() - before, c.beeps) << c.name;
        // Bit 80h of the BIOS keyboard status byte is insert mode; left set, it would carry over
        // into the next field.
        EXPECT_EQ(*bioskbstatus() & 0x80, 0) << "insert mode ends with the field";
    }
}

TEST_F(FieldsTest, FieldIsShownWhileEditedAndRecolouredAfter) {
    EXPECT_EQ(edit("abc", 4, 0, {}), "abc ");
    EXPECT_EQ(text(10, 5, 4), "abc ");
    EXPECT_EQ(attr(13, 5), uicolors[11]);
    // The ANSI sequence that saves the cursor position must be among the output sent to the
    // terminal.
    EXPECT_NE(tap().find("\033[s"), std::string::npos);
}

// A character outside the set is refused with a beep and takes no cell. With upcase set, y and n
// are stored as Y and N, so they pass a set of answers.
TEST_F(FieldsTest, CharsetAndUpperCase) {
    EXPECT_EQ(edit("", 3, 1, {charkey('a'), charkey('7')}, numberchars), "7  ");
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(edit("", 3, 1, {charkey('y'), charkey('n'), charkey('x')}, yesnochars, 1), "YN ");
    EXPECT_EQ(beeps(), 2u);
}

// A set's count byte is one of its members, but a control byte typed (Ctrl-C is 03h, the
// count of the "any character" set) is never entered into a field.
TEST_F(FieldsTest, ControlBytesAreNeverEntered) {
    // Each word has the scan code in the high byte and the typed control character in the low
    // byte: 03h, 06h and 13h. Since 06h is a member of numberchars, the set test alone would let
    // Ctrl-F in.
    const uint16_t CTRL_C = 0x2E03, CTRL_F = 0x2106, CTRL_S = 0x1F13;
    EXPECT_EQ(edit("", 3, 1, {charkey('a'), CTRL_C, charkey('b')}), "ab ");
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(edit("", 3, 1, {CTRL_F, charkey('7')}, numberchars), "7  ");
    EXPECT_EQ(edit("", 3, 1, {CTRL_S, charkey('D')}, markcodes), "D  ");
    EXPECT_EQ(beeps(), 3u);
}

// The strings pick the ends of ranges and their neighbours: numberchars must hold 0 and 9 but not
// the slash, which comes just before 0 in ASCII.
TEST_F(FieldsTest, CharsetsHoldTheirMembers) {
    struct setcase {
        const uint8_t* set;
        const char* in;
        const char* out;
    };
    const setcase cases[] = {
        {anychars, " ~\xFF", "\x1F"},
        {numberchars, "+-.09\x06", "a/ "},
        {pathchars, "#)-:AZ[\\]^_`az\t", "!*,{"},
        {saveanswers, "YNA", "y "},
        {onetothree, "123", "04"},
        {markcolumn, "X09", "Y"},
        {markcodes, "-/09OFLINEARCHVDT ", "ZB"},
        {filenamechars, "!#$%()-.]{}~^_09@AZ[", "\\*+"},
    };
    for (const setcase& c : cases) {
        // Characters are converted to uint8_t, because FFh is negative where char is signed.
        for (const char* p = c.in; *p; ++p)
            EXPECT_TRUE(incharset(c.set, static_cast<uint8_t>(*p))) << int(*p);
        for (const char* p = c.out; *p; ++p)
            EXPECT_FALSE(incharset(c.set, static_cast<uint8_t>(*p))) << int(*p);
    }
}

TEST_F(FieldsTest, KeysThatEndAField) {
    struct endcase {
        uint16_t key;
        int16_t state;
    };
    // A hot key pairs a scan code with the value keystate gets when that key ends the field.
    hotkeys[0] = {0x3C, 12};  // F2
    hotkeys[1] = {0x48, 15};  // a hot key wins over Up's own meaning
    for (const endcase& c :
         {endcase{DOWN, KS_DOWN}, endcase{TAB, KS_TAB}, endcase{ESC, KS_ESC},
          endcase{PGUP, KS_PGUP}, endcase{PGDN, KS_PGDN}, endcase{extkey(0x84), KS_CTRLPGUP},
          endcase{extkey(0x76), KS_CTRLPGDN}, endcase{extkey(0x3C), 12}, endcase{UP, 15}}) {
        keys({charkey('Z'), c.key});
        char result[4];
        inputstr(0, 3, 3, "", "ab", result, anychars, 0, 0, 0);
        EXPECT_EQ(keystate, c.state);
        // The edit is stored whichever key ends the field, Esc included: Z over "ab" gives "Zb"
        // and a blank.
        EXPECT_STREQ(result, "Zb ");
    }
}

// The label takes columns 2 to 5 and " ? " columns 6 to 8, so the field starts at 9. Column 7, the
// question mark, already has the colour of the field.
TEST_F(FieldsTest, LabelQuestionMarkAndField) {
    keys({ENTER});
    char result[4];
    inputstr(2, 7, 3, "Name", "xy", result, anychars, 0, 0, 0);
    EXPECT_EQ(text(2, 7, 10), "Name ? xy ");
    EXPECT_EQ(attr(2, 7), uicolors[10]);
    EXPECT_EQ(attr(7, 7), uicolors[11]);
}

// From column 70 just 10 of the 20 cells fit on the row. The result still has all 20 characters,
// and the bottom-right cell stays blank, since writing there could scroll the terminal.
TEST_F(FieldsTest, ATooWideFieldIsCutAtTheScreenEdge) {
    keys({END, charkey('Q'), ENTER});
    char result[21];
    inputstr(70, 24, 20, "", "abc", result, anychars, 0, 0, 0);
    EXPECT_EQ(std::string(result), "abcQ" + std::string(16, ' '));
    EXPECT_EQ(text(79, 24, 1), " ");
    EXPECT_EQ(row(0)[0], ' ') << "the screen did not scroll";
}

struct numcase {
    char type;
    int32_t before;
    int width;
    std::vector<uint16_t> keys;
    int32_t after;
    const char* shown;
};

// Values wrap to the size of the variable: 300 in a byte becomes 300 - 256 = 44, and 40000 in a
// 16-bit word becomes 40000 - 65536 = -25536. The redrawn number is right-aligned, or cut at the
// field width as in "-2553". A C field stores upper case, and a blanked Y field counts as no.
TEST_F(FieldsTest, InputnumOfEachType) {
    const numcase cases[] = {
        {'B', 7, 3, {charkey('3'), charkey('0'), charkey('0')}, 44, " 44"},
        {'b', 12, 3, {}, 12, " 12"},
        {'I', -5, 5, {charkey('1'), charkey('2'), charkey('3'), charkey('4')}, 1234, " 1234"},
        {'I',
         0,
         5,
         {charkey('4'), charkey('0'), charkey('0'), charkey('0'), charkey('0')},
         -25536,
         "-2553"},
        {'L',
         1,
         6,
         {charkey('7'), charkey('0'), charkey('0'), charkey('0'), charkey('0')},
         70000,
         " 70000"},
        {'L', 5, 6, {charkey('-'), charkey('9')}, -9, "    -9"},
        {'C', 'x', 1, {charkey('q')}, 'Q', "Q"},
        {'C', 'x', 1, {CTRLEND}, ' ', " "},
        {'Y', 1, 1, {CTRLEND}, 0, "N"},
        {'Y', 0, 1, {charkey('y')}, 1, "Y"},
        {'Y', 1, 1, {charkey('x')}, 1, "Y"},
    };
    for (const numcase& c : cases) {
        uint8_t byte = static_cast<uint8_t>(c.before);
        int16_t word = static_cast<int16_t>(c.before);
        int32_t number = c.before;
        char character = static_cast<char>(c.before);
        void* variable = &number;
        // Clearing bit 20h makes the letter upper case, as a lower-case type is accepted too.
        char type = static_cast<char>(c.type & ~0x20);
        // inputnum gets an untyped pointer, so the variable must have the size that the type
        // letter stands for.
        if (type == 'B' || type == 'Y') variable = &byte;
        if (type == 'I') variable = &word;
        if (type == 'C') variable = &character;
        std::vector<uint16_t> codes = c.keys;
        codes.push_back(ENTER);
        keys(codes);
        inputnum(2, 9, c.width, "Value", variable, c.type, 0);
        int32_t stored = type == 'B' || type == 'Y' ? byte
                         : type == 'I'              ? word
                         : type == 'C'              ? character
                                                    : number;
        EXPECT_EQ(stored, c.after) << c.type << " " << c.before;
        // The five letters of "Value" from column 2 and the three of " ? " put the field at column
        // 10.
        EXPECT_EQ(text(10, 9, c.width), c.shown) << c.type << " " << c.before;
    }
}

TEST_F(FieldsTest, InputnumShowsTheValueFirst) {
    int16_t value = 42;
    keys({charkey('7'), ENTER});
    inputnum(0, 3, 4, "", &value, 'I', 0);
    // While edited the number stands at the left of the field, unlike the right-aligned form drawn
    // afterwards.
    EXPECT_NE(tap().find("42  "), std::string::npos);
    EXPECT_EQ(value, 7) << "the first key replaces the shown value";
    keys({ENTER});
    inputnum(0, 3, 4, "", nullptr, 'I', 0);
    EXPECT_EQ(headlesskeysleft(), 1u) << "no variable, no field";
}

TEST_F(FieldsTest, InputnumOfAnUnknownTypeIsFatal) {
    int32_t value = 0;
    // The call ends the process, so the death test runs it in a child and looks at the exit code.
    EXPECT_EXIT(inputnum(0, 3, 4, "", &value, 'Q', 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(headlesskeysleft(), 0u);
}

}  // namespace
