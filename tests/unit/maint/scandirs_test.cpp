/*
 * Runs the search through all listing files of a host configuration and checks the printed result.
 * A test writes listing files, names them per conference with sethost, queues the answer to the
 * prompt and calls scandirs, which takes the kind of search from menuitem. For each directory the
 * output has a line with conference and number, followed by the matching lines or the reason why
 * it was not searched. Output stops at a pause after a screenful, and Esc ends the whole run and
 * sets outabort.
 */
#include "maint/scandirs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostcfg/defaults.h"
#include "kit/menu.h"
#include "listops/showline.h"
#include "maint/boardfixture.h"
#include "maint/locate.h"
#include "platform/console.h"

namespace {

constexpr int SPEC_ITEM = 5;  // "Locate File Spec in DIR Files"
constexpr int TEXT_ITEM = 6;  // "Locate Text in DIR Files"
const char* const PAUSE = "press any key to continue (ESC exits)";

class Scandirs : public boardfixture {
  protected:
    // The search terms are globals that keep their value between tests, and the prompt would offer
    // an old one for editing.
    void SetUp() override {
        boardfixture::SetUp();
        findspec[0] = '\0';
        findtext[0] = '\0';
    }

    // A listing of `n` ZIP entries, FILE01.ZIP to FILEnn.ZIP.
    void writezips(const std::string& name, int n) const {
        // The heading takes the first line, so n entries make n + 1 lines. Numbers below 10 get a
        // leading zero: 7 becomes FILE07.ZIP.
        std::vector<std::string> lines = {"Numbered files"};
        for (int i = 1; i <= n; ++i) {
            std::string file = std::to_string(i);
            file = "FILE" + std::string(file.size() < 2 ? 1 : 0, '0') + file + ".ZIP";
            lines.push_back(entry(file.c_str(), 100 * i, "01-02-93", "A numbered file"));
        }
        writefile(name, lines);
    }

    // Nothing is queued after the Enter that ends the prompt, so a pause in these runs finds no
    // key and is answered with Esc by the headless console.
    static void run(int item, const std::string& typed) {
        menuitem = item;
        headlesstext(typed + "\r");
        scandirs();
    }
};

TEST_F(Scandirs, PagesAfterTwentyLinesEvenInNonstopModeAndSkipsSharedListings) {
    writefile("EMPTY.DIR", {});
    // All 22 directories name the same file. The first one is searched and the others are reported
    // as duplicates, which gives enough lines for a pause without needing any matches.
    std::vector<dirspec> dirs(22, {"C:\\EMPTY.DIR", "Shared listing"});
    sethost({"Main Board"}, {dirs});
    defrec.nonstop = 1;
    menuitem = SPEC_ITEM;
    headlesstext("*.zip\r");
    // A listing without lines asks for no Esc poll, so these keys reach the two pauses.
    headlesskeys({' ', ' '});
    scandirs();

    const std::string& out = headlesstap();
    EXPECT_EQ(count(out, PAUSE), 2u);  // after 20 lines, and the last pause
    EXPECT_NE(out.find("Conf:  0  Numb:   1  Shared listing"), std::string::npos);
    EXPECT_NE(out.find("Conf:  0  Numb:   2  duplicate - not searched"), std::string::npos);
    EXPECT_NE(out.find("Conf:  0  Numb:  22  duplicate - not searched"), std::string::npos);
    // find returns the first pause, which has to fall between the lines for directories 19 and 20.
    EXPECT_LT(out.find(PAUSE), out.find("Numb:  20"));
    EXPECT_GT(out.find(PAUSE), out.find("Numb:  19"));
    // The pauses come in spite of the nonstop setting, and the setting must still be on
    // afterwards. No key may be left over either: two pauses use up the two blanks.
    EXPECT_EQ(defrec.nonstop, 1);
    EXPECT_EQ(headlesskeysleft(), 0u);
}

// Conferences are counted from 0 and directories from 1. A listing that cannot be opened gets its
// own message, and the run still reaches its last pause.
TEST_F(Scandirs, FindsFileSpecsInEveryConferenceAndTellsWhereTheyAre) {
    writefile("ONE.DIR", {"Heading line", entry("alpha.zip", 10, "01-02-93", "First"),
                          entry("BETA.TXT", 20, "01-02-93", "Second"),
                          "                                 | FAKE.ZIP in a secondary line"});
    writefile("TWO.DIR", {entry("GAMMA.ZIP", 30, "05-06-24", "Third")});
    sethost({"Main Board", "Other"},
            {{{"C:\\ONE.DIR", "First listing"}},
             {{"C:\\TWO.DIR", "Second listing"}, {"C:\\MISSING.DIR", "Not there"}}});
    run(SPEC_ITEM, "*.ZIP");

    const std::string& out = headlesstap();
    EXPECT_NE(out.find("Scan DIR files for *.ZIP"), std::string::npos);
    EXPECT_NE(out.find("Conf:  0  Numb:   1  First listing"), std::string::npos);
    EXPECT_NE(out.find(entry("alpha.zip", 10, "01-02-93", "First")), std::string::npos);
    EXPECT_EQ(out.find("BETA.TXT"), std::string::npos);
    EXPECT_EQ(out.find("FAKE.ZIP"), std::string::npos);  // only a line's first 12 columns
    EXPECT_NE(out.find("Conf:  1  Numb:   1  Second listing"), std::string::npos);
    EXPECT_NE(out.find(entry("GAMMA.ZIP", 30, "05-06-24", "Third")), std::string::npos);
    EXPECT_NE(out.find("Conf:  1  Numb:   2  unable to open file"), std::string::npos);
    EXPECT_EQ(count(out, PAUSE), 1u);
    EXPECT_STREQ(findspec, "*.ZIP");
}

// A specification that normname leaves as it stands (nine characters before the point)
// still meets a lower-case line, which is upper-cased before the comparison.
TEST_F(Scandirs, NamesOutsideTheFixedFormCompareInUpperCase) {
    // Only the first line matches. The second is cut to its first 12 columns, "ninechars.zi",
    // which is longer than the specification, and the third differs in its last letter.
    writefile("ONE.DIR", {"ninechars", "ninechars.zip in a text line", "NINECHARX"});
    sethost({"Main Board"}, {{{"C:\\ONE.DIR", "First listing"}}});
    run(SPEC_ITEM, "ninechars");

    const std::string& out = headlesstap();
    EXPECT_NE(out.find("Scan DIR files for NINECHARS"), std::string::npos);
    EXPECT_NE(out.find("ninechars"), std::string::npos);
    EXPECT_EQ(out.find("ninechars.zip"), std::string::npos);
    EXPECT_EQ(out.find("NINECHARX"), std::string::npos);
}

// The term is stored and shown in upper case, while the lines found keep their own spelling.
// Unlike the file search, this one looks at the whole line, so the secondary line is found by a
// word far beyond column 12.
TEST_F(Scandirs, TextSearchIgnoresCaseAndShowsLinesAsTheyStand) {
    writefile("ONE.DIR", {entry("ALPHA.ZIP", 10, "01-02-93", "Modem init strings"),
                          entry("BETA.ZIP", 20, "01-02-93", "Nothing here"),
                          "                                 | more MODEM talk"});
    sethost({"Main Board"}, {{{"C:\\ONE.DIR", "First listing"}}});
    run(TEXT_ITEM, "modem");

    const std::string& out = headlesstap();
    EXPECT_NE(out.find("Scan DIR files for MODEM"), std::string::npos);
    EXPECT_NE(out.find("Modem init strings"), std::string::npos);
    EXPECT_NE(out.find("| more MODEM talk"), std::string::npos);
    EXPECT_EQ(out.find("Nothing here"), std::string::npos);
    EXPECT_STREQ(findtext, "MODEM");
}

// Lines longer than the 79 characters of a screen line are searched whole: their rest
// is not a line of its own whose first columns could pass for a file name.
TEST_F(Scandirs, LongLinesAreSearchedWhole) {
    const std::string mention = std::string(79, '-') + "README.TXT is mentioned here";
    // MODEM takes columns 76 to 80 and so lies across the 79-column limit. Searching the line in
    // pieces would see MODE and M and miss it.
    const std::string split = std::string(75, '-') + "MODEM talk";
    writefile("ONE.DIR", {mention, split});
    sethost({"Main Board"}, {{{"C:\\ONE.DIR", "First listing"}}});
    run(SPEC_ITEM, "README.TXT");
    EXPECT_EQ(headlesstap().find("README.TXT is"), std::string::npos);

    // The tap still holds the output of the first search and is emptied, so that the next check
    // sees the second search alone.
    headlesstap().clear();
    run(TEXT_ITEM, "modem");
    // The 75 dashes and the M are compared, not just the word, because MODEM also appears in the
    // title of the search.
    EXPECT_NE(headlesstap().find(split.substr(0, 76)), std::string::npos);
}

// The first line read is the heading, so Esc stops the run before any entry has been tested. The
// second conference must not appear, which shows that the whole run ends and not just the current
// listing.
TEST_F(Scandirs, EscWhileReadingStopsWithoutTheLastPause) {
    writezips("MANY.DIR", 30);
    writefile("TWO.DIR", {entry("GAMMA.ZIP", 30, "05-06-24", "Third")});
    sethost({"Main Board", "Other"},
            {{{"C:\\MANY.DIR", "Many files"}}, {{"C:\\TWO.DIR", "Second listing"}}});
    menuitem = SPEC_ITEM;
    headlesstext("*.ZIP\r");
    headlesskeys({27});  // read by the Esc poll after the first line
    scandirs();

    const std::string& out = headlesstap();
    EXPECT_EQ(out.find("FILE01.ZIP"), std::string::npos);  // the heading line, not an entry
    EXPECT_EQ(out.find("FILE02.ZIP"), std::string::npos);
    EXPECT_EQ(out.find("Conf:  1"), std::string::npos);
    EXPECT_EQ(count(out, PAUSE), 0u);
    EXPECT_EQ(outabort, 1);
}

// FILE19.ZIP is the last entry printed before the pause. Esc there ends the search, so the
// remaining matches are not shown and no closing pause follows.
TEST_F(Scandirs, EscAtAPauseStopsTheRun) {
    writezips("MANY.DIR", 30);
    sethost({"Main Board"}, {{{"C:\\MANY.DIR", "Many files"}}});
    run(SPEC_ITEM, "*.ZIP");  // the pause finds no key: the headless console answers Esc

    const std::string& out = headlesstap();
    EXPECT_EQ(count(out, PAUSE), 1u);
    EXPECT_NE(out.find("FILE19.ZIP"), std::string::npos);
    EXPECT_EQ(out.find("FILE20.ZIP"), std::string::npos);
    EXPECT_EQ(outabort, 1);
}

TEST_F(Scandirs, NothingToSearch) {
    writezips("MANY.DIR", 3);
    sethost({"Main Board"}, {{{"C:\\MANY.DIR", "Many files"}}});
    // SetUp cleared findspec, so the prompt offers nothing and Enter alone leaves the
    // specification empty.
    run(SPEC_ITEM, "");  // an empty specification
    menuitem = TEXT_ITEM;
    headlesstext("modem");
    headlesskeys({27});  // Esc at the prompt
    scandirs();
    // The tap covers both runs: neither the empty specification nor Esc at the prompt may get as
    // far as the title line.
    EXPECT_EQ(headlesstap().find("Scan DIR files for"), std::string::npos);
}

// No sethost call is made here. The message has to come before the prompt, as no keys are queued
// to answer one.
TEST_F(Scandirs, WithoutAHostConfigurationNothingIsAsked) {
    menuitem = SPEC_ITEM;
    scandirs();
    EXPECT_NE(headlesstap().find(NOHOST_TEXT), std::string::npos);
    EXPECT_EQ(headlesstap().find("Enter File Search Specification"), std::string::npos);
}

}  // namespace
