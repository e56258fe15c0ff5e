// DIZ texts as authors write them, against the description lines made of them.
#include "describe/diztext.h"

#include <gtest/gtest.h>

namespace {

// The text goes to dizlines whole and lines is the exact result, order included; what names the
// case in the failure trace.
struct dizcase {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
};

std::string numbered(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

TEST(DizLines, TextsAsAuthorsWriteThem) {
    // The wrap falls after "than": that word ends at character 42, and a blank plus "the" would
    // reach 46, one past the width of 45.
    const std::string sixty = "A sixty character line that is longer than the column holds";
    // Some literals are split after a hex escape because a following a to f would be read as part
    // of it, as in "\x1A" before "after". For the indents, six tabs reach column 48 and are
    // dropped, while 40 blanks stay and leave room for the five letters "inden".
    const std::vector<dizcase> cases = {
        {"CR LF, LF and CR line ends; trailing blanks",
         "one  \r\ntwo\nthree\rfour \t",
         {"one", "two", "three", "four"}},
        {"box-drawing art kept byte for byte, leading blanks too",
         "\xC9\xCD\xCD\xBB\r\n  \xBA\xB0\xB1\xB2\xDB\xBA\r\n",
         {"\xC9\xCD\xCD\xBB", "  \xBA\xB0\xB1\xB2\xDB\xBA"}},
        {"ANSI art: sequences removed whole, other controls removed",
         "\x1B[1;33;44mBRIGHT\x1B[0m tool\x1B[K\r\n\x1B[2Jclear\x07\x08 bell\r\nlone \x1B"
         "escape",
         {"BRIGHT tool", "clear bell", "lone escape"}},
        {"tabs to the next multiple of 8", "a\tb\r\n\tc", {"a       b", "        c"}},
        {"a 60-character line wrapped at its last blank within 45",
         sixty,
         {"A sixty character line that is longer than", "the column holds"}},
        {"a word longer than 45 cut there",
         std::string(50, 'w') + " end",
         {std::string(45, 'w'), "wwwww end"}},
        {"an indent past the column is dropped; within it, kept and a word cut at the column",
         "\t\t\t\t\t\t-\r\n" + std::string(40, ' ') + "indented words",
         {"-", std::string(40, ' ') + "inden", "ted words"}},
        {"14 lines: the first 10 kept",
         numbered(14),
         {"line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8", "line 9",
          "line 10"}},
        {"10 lines counted after wrapping",
         sixty + "\r\n" + numbered(9),
         {"A sixty character line that is longer than", "the column holds", "line 1", "line 2",
          "line 3", "line 4", "line 5", "line 6", "line 7", "line 8"}},
        {"Ctrl-Z ends the text",
         "first\r\nsecond\x1A"
         "after the end\r\n",
         {"first", "second"}},
        {"CR only, empty lines around dropped, an inner one kept",
         "\r\r  \rtitle\r\rbody\r\r\r",
         {"title", "", "body"}},
        {"nothing but blanks and controls", " \r\n\x01\x02\t\r\n\x1B[5m", {}},
        {"an ANSI sequence cut by the end of the text", "text\x1B[1;3", {"text"}},
    };
    for (const dizcase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dizlines(c.text), c.lines);
    }
}

TEST(DizLines, EveryLineFitsTheColumn) {
    std::string text;
    // Words of six letters parted by single blanks: six words and their blanks take 42 characters
    // and a seventh would pass 45, so this part fills eight lines. The 200 letters after it need
    // five more, which makes 13 and puts the limit of ten lines inside the unbroken run. Both ways
    // of breaking a line are therefore among the lines checked.
    for (int i = 0; i < 300; ++i) text += static_cast<char>(i % 7 == 0 ? ' ' : 'a' + i % 26);
    const std::vector<std::string> lines = dizlines(text + "\r\n" + std::string(200, 'z'));
    ASSERT_EQ(lines.size(), DIZLINES_MAX);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), DIZLINE_WIDTH) << line;
        EXPECT_FALSE(line.empty());
        // The blank at which a line was wrapped belongs to neither of the two lines.
        EXPECT_NE(line.back(), ' ') << line;
    }
}

}  // namespace
