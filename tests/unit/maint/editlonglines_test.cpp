// Long lines in the editor: a line the loader stored in more than one record must come
// back whole from the writer whatever keys were pressed on it or next to it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "listops/writelisting.h"
#include "maint/editfixture.h"

namespace {

using namespace headless;
using namespace editkeys;

// A character pattern that shows where a piece of a line went.
std::string pattern(size_t length, char first) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
    return text;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\r\n";
    return all;
}

class EditLongLines : public editfixture {
  protected:
    const std::string SHORT = "Short text before";
    const std::string SHORT2 = "Short text after";
    // An entry whose description ends on a blank where its record ends (column 77), then
    // 150 more characters: records of 78, 76 and 74 characters.
    const std::string LONGENTRY =
        entry("LONG.ZIP", 700, "03-01-90", "") + pattern(44, 'a') + " " + pattern(150, 'A');
    // A text line whose first record ends on a blank and whose rest reads as an entry line.
    const std::string INNER = entry("INNER.ZIP", 5, "01-02-91", "inside a long line");
    const std::string LONGTEXT = "Note " + pattern(93, 'a') + " " + INNER;

    void load(const std::vector<std::string>& lines) {
        writefile("L", lines);
        ASSERT_EQ(loadlisting("C:\\L", CONF, DIR, 0), 0);
    }

    // The listing as the writer puts the store back on disk.
    std::string written() const {
        EXPECT_EQ(writelisting("C:\\L", false), 0);
        std::ifstream in(root_ + "/L", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

struct longcase {
    const char* what;
    std::vector<std::string> lines;
    std::vector<uint16_t> keys;
    int result;
    unsigned beeps;
    std::vector<std::string> expected;
};

TEST_F(EditLongLines, KeysOnOrNextToALongLineKeepItWhole) {
    // Records of the four-line listing: 0 SHORT, 1-3 LONGENTRY, 4-5 LONGTEXT, 6 SHORT2.
    const std::vector<std::string> all = {SHORT, LONGENTRY, LONGTEXT, SHORT2};
    const std::vector<std::string> inserted = {SHORT, LONGENTRY, "new", LONGTEXT, SHORT2};
    std::string descdel = LONGENTRY;
    descdel.erase(33, 1);
    const std::vector<uint16_t> insertnew = script({{ALT_I, ENTER}, typed("new"), {ENTER}, SAVE});
    const longcase cases[] = {
        {"F5-F9 and Alt-V on the rest of a line only beep", all,
         script({{DOWN, DOWN, DOWN, DOWN, DOWN, F5, F6, F7, F8, F9, ALT_V}, LEAVE}), 0, 6, all},
        {"Alt-D on the first record removes the whole line",
         all,
         script({{DOWN, ALT_D}, SAVE}),
         1,
         0,
         {SHORT, LONGTEXT, SHORT2}},
        {"Alt-D on the rest of a line removes that piece only",
         all,
         script({{DOWN, DOWN, ALT_D}, SAVE}),
         1,
         0,
         {SHORT, LONGENTRY.substr(0, 78) + LONGENTRY.substr(154), LONGTEXT, SHORT2}},
        {"Alt-D on a long only line beeps", {LONGTEXT}, script({{ALT_D}, LEAVE}), 0, 1, {LONGTEXT}},
        {"Alt-I on the first record inserts after the whole line", all, script({{DOWN}, insertnew}),
         1, 0, inserted},
        {"Alt-I on the rest of a line inserts after the whole line", all,
         script({{DOWN, DOWN}, insertnew}), 1, 0, inserted},
        {"Del in a description that goes on pulls the rest of the line in",
         all,
         script({{DOWN, TAB, DEL, ENTER}, SAVE}),
         1,
         0,
         {SHORT, descdel, LONGTEXT, SHORT2}},
        {"F5 keeps the rest after the new text line", all, script({{DOWN, F5}, SAVE}), 1, 0, all},
        {"passing through a text record that ends on a blank changes nothing", all,
         script({{DOWN, DOWN, DOWN, DOWN, ENTER}, LEAVE}), 0, 0, all},
        {"passing through a description that ends on a blank changes nothing", all,
         script({{DOWN, ENTER, ENTER, ENTER, ENTER, ENTER}, LEAVE}), 0, 0, all},
    };
    for (const longcase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        load(c.lines);
        EXPECT_EQ(run(c.keys), c.result);
        EXPECT_EQ(beeps(), c.beeps);
        EXPECT_EQ(written(), crlf(c.expected));
    }
}

TEST_F(EditLongLines, F6KeepsTheRestOfATextLineAfterTheNewEntry) {
    // A text line that reads as an entry line, in records of 99 characters: the entry takes
    // 78 of the first.
    for (size_t at = 0; at < LONGENTRY.size(); at += TEXTLINE_MAX)
        addtext(LONGENTRY.substr(at, TEXTLINE_MAX).c_str(), at == 0 ? LINE_TEXT : LINE_MORE);
    EXPECT_EQ(run(script({{F6}, SAVE})), 1);
    ASSERT_EQ(reccount, 4);
    EXPECT_EQ(line(0).kind, LINE_ENTRY);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(line(i).kind, LINE_MORE) << i;
    EXPECT_EQ(written(), crlf({LONGENTRY}));
}

TEST_F(EditLongLines, TheRestOfALineIsShownAfterAMarkAndCountsAsPartOfIt) {
    // LONGTEXT: 150 characters, rows of 78 and 72.
    load({SHORT, LONGTEXT, SHORT2});
    EXPECT_EQ(run(script({{DOWN, DOWN, END}, typed("!"), {ENTER}, SAVE})), 1);
    EXPECT_EQ(text(1, 6, 78), LONGTEXT.substr(0, 78));
    EXPECT_EQ(text(1, 7, 2), " \xAF") << "the row is marked as going on with the line above";
    EXPECT_EQ(text(3, 7, 73), LONGTEXT.substr(78) + "!");
    EXPECT_EQ(text(60, 1, 19), "Line     3 of     3") << "the counter counts the file's lines";
    EXPECT_EQ(written(), crlf({SHORT, LONGTEXT + "!", SHORT2}));
}

TEST_F(EditLongLines, EveryCharacterOfALongLineIsShown) {
    // 99 characters used to fill a first record of which the page showed 78.
    const std::string line99 = pattern(99, 'A');
    const std::string secondary = " | " + pattern(77, 'a');
    load({line99, secondary});
    EXPECT_EQ(run(LEAVE), 0);
    std::string shown = text(1, 5, 78) + text(3, 6, 76);
    EXPECT_EQ(shown.substr(0, 99), line99);
    EXPECT_EQ(text(1, 7, 78) + text(3, 8, 2), secondary);
    EXPECT_EQ(text(60, 1, 19), "Line     1 of     2");
}

TEST_F(EditLongLines, TheCounterCountsLinesAcrossPages) {
    // Records: 0 SHORT, 1-3 LONGENTRY, then 18 short lines (records 4-21, lines 3-20).
    std::vector<std::string> all = {SHORT, LONGENTRY};
    for (int i = 0; i < 18; ++i) all.push_back("line " + std::to_string(i + 3));
    load(all);
    const std::vector<uint16_t> down16(16, DOWN), up14(14, UP), down21(21, DOWN);
    const std::pair<std::vector<uint16_t>, std::string> cases[] = {
        {down16, "Line    15 of    20"},                  // the page moved two records down
        {script({down16, up14}), "Line     2 of    20"},  // the rest of line 2 on top
        {down21, "Line    20 of    20"},
    };
    for (const auto& [keys, counter] : cases) {
        SCOPED_TRACE(counter);
        EXPECT_EQ(run(script({keys, LEAVE})), 0);
        EXPECT_EQ(text(60, 1, 19), counter);
    }
}

struct rowedit {
    const char* what;
    std::vector<uint16_t> keys;
    std::string expected;
};

TEST_F(EditLongLines, EditsOfOneRowMoveTheRestOfTheLineAlong) {
    // A 200-character text line: rows of 78, 76 and 46 characters.
    const std::string LINE = pattern(200, 'A');
    std::string deleted = LINE;
    deleted.erase(10, 1);
    std::string inserted = LINE;
    inserted.insert(5, "xy");
    std::string morecut = LINE;
    morecut.erase(78 + 3, 2);
    const rowedit cases[] = {
        {"Del on the first row shortens the line",
         script({{RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, DEL, ENTER},
                 SAVE}),
         deleted},
        {"insert mode pushes the row's end onto the next row",
         script({{RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, INS}, typed("xy"), {ENTER}, SAVE}), inserted},
        {"Del on a continuation row shortens the line",
         script({{DOWN, RIGHT, RIGHT, RIGHT, DEL, DEL, ENTER}, SAVE}), morecut},
        {"Ctrl-End takes the rest of the row, the next rows move up",
         script({{RIGHT, RIGHT, CTRLEND, ENTER}, SAVE}), LINE.substr(0, 2) + LINE.substr(78)},
    };
    for (const rowedit& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        load({LINE, SHORT2});
        EXPECT_EQ(run(c.keys), 1);
        EXPECT_EQ(written(), crlf({c.expected, SHORT2}));
    }
}

}  // namespace
