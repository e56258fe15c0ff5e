// Lines added, removed and converted from the editor: Alt-I, Alt-D, F5, F6, and the bar
// range that a text line gaining a "|" leaves for the apply step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maint/editfixture.h"

namespace {

using namespace headless;
using namespace editkeys;

class EditLines : public editfixture {
  protected:
    // For text and secondary lines only: the kind picks the member to read, and an entry would be
    // read as if it were text.
    static std::string textof(int index) {
        const fileentry rec = line(index);
        return rec.kind == LINE_SECONDARY ? rec.sec.text : rec.txt.text;
    }
};

TEST_F(EditLines, InsertAddsATextLineAfterTheCurrentOneAndMovesOntoIt) {
    addtext("first");
    addtext("second");
    // Enter alone at the prefill question takes the default, an empty line, so the keys that
    // follow make up all of its text.
    EXPECT_EQ(run(script({{ALT_I, ENTER}, typed("new"), {ENTER}, SAVE})), 1);
    ASSERT_EQ(reccount, 3);
    EXPECT_EQ(textof(0), "first");
    EXPECT_EQ(textof(1), "new");
    EXPECT_EQ(textof(2), "second");
    EXPECT_NE(tap().find("Insert Text Line"), std::string::npos);
    EXPECT_NE(tap().find("Prefill with File, Size, Date & Description guidelines"),
              std::string::npos);
    EXPECT_EQ(text(60, 1, 19), "Line     3 of     3") << "Enter on the new text line went down";
}

TEST_F(EditLines, InsertWithTheGuideBoxesTheEntryColumns) {
    addtext("first");
    EXPECT_EQ(run(script({{ALT_I}, typed("Y"), {ENTER}, SAVE})), 1);
    ASSERT_EQ(reccount, 2);
    const std::string guide = textof(1);
    // Has to stop the test if it fails, because the indexes and substr calls below rely on all 78
    // characters.
    ASSERT_EQ(guide.size(), 78u);
    // The bars stand in pairs, 0 and 11, 13 and 20, 23 and 30, 33 and 77, one pair around each
    // column of an entry line.
    for (size_t col : {0u, 11u, 13u, 20u, 23u, 30u, 33u, 77u}) EXPECT_EQ(guide[col], '\xB3') << col;
    // The literal is split because a hex escape takes in every hex digit that follows: "\xFAf"
    // would be read as one escape. The same goes for the d of "date", but not for the s of "size".
    EXPECT_EQ(guide.substr(1, 10),
              "\xFA"
              "filename\xFA");
    EXPECT_EQ(guide.substr(14, 6), "\xFAsize\xFA");
    EXPECT_EQ(guide.substr(24, 6),
              "\xFA"
              "date\xFA");
    // 9 dots, 25 characters and 9 dots fill the 43 columns between the last two bars.
    EXPECT_EQ(guide.substr(34, 43),
              std::string(9, '\xFA') + "description for this file" + std::string(9, '\xFA'));
    // The gaps between the boxes, one blank and twice two, have to stay empty.
    EXPECT_EQ(guide.substr(12, 1) + guide.substr(21, 2) + guide.substr(31, 2), "     ");
    EXPECT_EQ(text(1, 6, 78), guide) << "the new line is on the page";
}

TEST_F(EditLines, AGuideFilledInWithABadNameIsRefused) {
    // Filled in, the guide reads as an entry line at the next load: its name must be one.
    addtext("first");
    // The blank inside the name is what makes it bad; size, date and layout are the same in both
    // lines. After the refusal the editor stays on the line, and the good text replaces the bad
    // one.
    const std::string bad = entry("NO NAME.ZIP", 10, "01-02-93", "Typed over the guide");
    const std::string good = entry("NONAME.ZIP", 10, "01-02-93", "Typed over the guide");
    EXPECT_EQ(run(script(
                  {{ALT_I}, typed("Y"), {ENTER}, typed(bad), {ENTER}, typed(good), {ENTER}, SAVE})),
              1);
    EXPECT_EQ(beeps(), 1u);
    EXPECT_NE(tap().find("Not a DOS file name"), std::string::npos);
    EXPECT_EQ(textof(1), good);
}

TEST_F(EditLines, InsertOnAFullStoreKeepsTheListing) {
    // Fills the store to the limit given to virtinit, so that the insert has no record left to
    // use.
    for (unsigned i = 0; i < STORE_MAX; ++i) addtext(("line " + std::to_string(i)).c_str());
    // Enter answers the prefill question, the single Esc closes the error box, and only then does
    // SAVE leave the editor.
    EXPECT_EQ(run(script({{ALT_I, ENTER}, {ESC}, SAVE})), 1)
        << "the insert still counts as a change";
    EXPECT_EQ(reccount, static_cast<int>(STORE_MAX));
    EXPECT_NE(tap().find("Error: reached maximum number of records"), std::string::npos);
    EXPECT_EQ(textof(1), "line 1");
}

TEST_F(EditLines, DeleteRemovesTheCurrentLine) {
    addtext("zero");
    addtext("one");
    addtext("two");
    EXPECT_EQ(run(script({{DOWN, ALT_D}, SAVE})), 1);
    ASSERT_EQ(reccount, 2);
    EXPECT_EQ(textof(0), "zero");
    EXPECT_EQ(textof(1), "two");
    EXPECT_EQ(text(60, 1, 19), "Line     2 of     2") << "the cursor stays on the row";
    EXPECT_EQ(text(1, 7, 5), "     ") << "the page was drawn again";
}

TEST_F(EditLines, DeleteOnTheLastLineMovesUpAndOnTheOnlyLineBeeps) {
    addtext("zero");
    addtext("one");
    EXPECT_EQ(run(script({{DOWN, ALT_D}, SAVE})), 1);
    ASSERT_EQ(reccount, 1);
    EXPECT_EQ(text(60, 1, 19), "Line     1 of     1");
    EXPECT_EQ(beeps(), 0u);

    // Goes on with the one line the first run left. The refused delete is no change, so a plain
    // Esc ends the run.
    EXPECT_EQ(run({ALT_D, ESC}), 0);
    EXPECT_EQ(reccount, 1);
    EXPECT_EQ(textof(0), "zero");
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(EditLines, DeleteOfTheLastLineOnTheLastRowMovesUpWithinThePage) {
    for (int i = 0; i < 16; ++i) addtext(("line " + std::to_string(i)).c_str());
    EXPECT_EQ(run(script({{CTRL_PGDN, DOWN, ALT_D}, SAVE})), 1);
    ASSERT_EQ(reccount, 15);
    EXPECT_EQ(text(60, 1, 19), "Line    15 of    15");
    EXPECT_EQ(text(1, 5, 6), "line 1") << "the page stays where it was";
    EXPECT_EQ(text(1, 18, 7), "line 14");
    EXPECT_EQ(text(1, 19, 7), "       ");
}

TEST_F(EditLines, F5WritesTheEntryAsItsTextLine) {
    addentry("README.TXT", 1234, "01-02-89", "Read me first");
    // Name, mark and target are changed in the store first, to show what F5 takes along: the
    // current name goes into the text, while the mark and the target have no place in it.
    fileentry rec = line(0);
    rec.ent.mark = MARK_DELETE;
    rec.ent.toconf = 1;
    std::snprintf(rec.ent.name, sizeof rec.ent.name, "NEW.TXT");
    ASSERT_EQ(virtupdate(0, &rec), 0);
    EXPECT_EQ(run(script({{F5}, SAVE})), 1);
    EXPECT_EQ(line(0).kind, LINE_TEXT);
    EXPECT_EQ(textof(0), "NEW.TXT          1234  01-02-89  Read me first");
    EXPECT_EQ(text(1, 5, 46), "NEW.TXT          1234  01-02-89  Read me first");
    EXPECT_EQ(text(1, 6, 78), std::string(78, ' '));
}

struct toentrycase {
    const char* what;
    std::string text;
    bool becomes;
};

// The date fills columns 23 to 30. Cutting the line to 29 characters leaves "01-02-" without its
// year, and one leading blank shifts every column, so neither reads as an entry. The other two
// refusals have the right layout but a bad month or a bad name.
TEST_F(EditLines, F6MakesAnEntryOfATextLineThatReadsAsOne) {
    const toentrycase cases[] = {
        {"a valid entry line", entry("OLD.ZIP", 321, "01-02-89", "Old archive"), true},
        {"month 13", entry("OLD.ZIP", 321, "13-02-89", "Old archive"), false},
        {"29 characters", entry("OLD.ZIP", 321, "01-02-89", "").substr(0, 29), false},
        {"a leading blank", " " + entry("OLD.ZIP", 321, "01-02-89", "Old archive"), false},
        // An entry the apply step would have to refuse is never made.
        {"a name that is no DOS name", entry("..\\X.ZIP", 321, "01-02-89", "Old archive"), false},
    };
    for (const toentrycase& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case an empty store, so that its line is always record 0.
        TearDown();
        SetUp();
        addtext(c.text.c_str());
        EXPECT_EQ(run(script({{F6}, SAVE})), 1) << "F6 counts as a change in any case";
        const fileentry rec = line(0);
        if (!c.becomes) {
            EXPECT_EQ(rec.kind, LINE_TEXT);
            EXPECT_EQ(textof(0), c.text);
            continue;
        }
        ASSERT_EQ(rec.kind, LINE_ENTRY);
        EXPECT_STREQ(rec.ent.oldname, "OLD.ZIP");
        EXPECT_STREQ(rec.ent.name, "OLD.ZIP");
        EXPECT_EQ(rec.ent.size, 321);
        EXPECT_EQ(date(rec.ent.olddate), "01-02-89");
        EXPECT_EQ(rec.ent.date, rec.ent.olddate);
        EXPECT_STREQ(rec.ent.desc, "Old archive");
        // The text carries no target, so the new entry gets the conference and DIR the editor was
        // called with.
        EXPECT_EQ(rec.ent.toconf, CONF);
        EXPECT_EQ(rec.ent.todir, DIR);
        EXPECT_EQ(rec.ent.found, FOUND_UNCHECKED);
        EXPECT_EQ(text(1, 5, 20), "   0   1 OLD.ZIP    ");
    }
}

TEST_F(EditLines, TextLinesThatGainABarWidenTheBarRange) {
    for (int i = 0; i < 10; ++i) addtext(i == 3 ? "has | already" : "plain");
    const std::vector<uint16_t> down7 = {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN};
    EXPECT_EQ(
        run(script({down7, {END}, typed(" |"), {UP, UP, UP, UP, END}, typed("|"), {ENTER}, SAVE})),
        1);
    EXPECT_EQ(textof(7), "plain |");
    EXPECT_EQ(textof(3), "has | already|");
    EXPECT_EQ(barfirst, 7) << "a line that already had a bar does not count";
    EXPECT_EQ(barlast, 7);

    EXPECT_EQ(run(script({{DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, END},
                          typed("|"),
                          {UP, UP, UP, UP, UP, UP, END},
                          typed("|"),
                          {ENTER},
                          SAVE})),
              1);
    EXPECT_EQ(barfirst, 2);
    EXPECT_EQ(barlast, 8);

    EXPECT_EQ(run(LEAVE), 0);
    // With first above last the range is empty, so no line number falls into it.
    EXPECT_EQ(barfirst, 0xFFFF) << "each call starts with no range";
    EXPECT_EQ(barlast, 0);
}

}  // namespace
