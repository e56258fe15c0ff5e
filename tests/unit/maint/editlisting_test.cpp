/*
 * Runs the listing editor on a headless screen and checks what it shows, what it leaves in the
 * record store and what it returns. A test fills the store, then hands run a key script that has
 * to end by leaving the editor. Afterwards text and attr read the screen as it was left, while tap
 * holds everything written on the way, including boxes that have closed since. A second run in the
 * same test starts again at the first line but works on the store the run before it left, and
 * tests that count output clear the tap in between.
 */
#include "maint/editlisting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maint/editfixture.h"

namespace {

using namespace headless;
using namespace editkeys;

class EditListing : public editfixture {};

// The help rows are compared over all 78 columns, so the blanks at both ends of these strings
// count.
const char* const HELP1 =
    " F2=Info         F7=Remove(0)  ESC=Exit     Alt-L=Loc File  Alt-V=View ARC    ";
const char* const HELP2 =
    " F3/F4=Up/Lower  F8=Copy Only  Alt-F=Space  Alt-Z=Loc Text  Alt-I=Insert Line ";
const char* const HELP3 =
    " F5/F6=Text/File F9=Delete     F10=Undo     Alt-A=Again     Alt-D=Delete Line ";

TEST_F(EditListing, EmptyListingOpensWithOneEmptyTextLineAndTheFixedScreen) {
    EXPECT_EQ(run(LEAVE, "OFF-LINE directory"), 0);
    // The editor gives an empty store a line to stand on. That raises reccount to 1 but is not a
    // change, so LEAVE gets out without a question.
    ASSERT_EQ(reccount, 1);
    EXPECT_EQ(line(0).kind, LINE_TEXT);
    EXPECT_STREQ(line(0).txt.text, "");

    EXPECT_EQ(text(33, 1, 13), "Edit DIR File");
    EXPECT_EQ(attr(33, 1), uicolors[2]);
    EXPECT_EQ(text(60, 1, 19), "Line     1 of     1");
    EXPECT_EQ(attr(60, 1), uicolors[13]);
    EXPECT_EQ(text(61, 3, 18), "OFF-LINE directory") << "right-aligned to end in column 78";
    EXPECT_EQ(attr(61, 3), uicolors[10]);
    EXPECT_EQ(text(2, 3, 43), "Cnf Dir  File Name      Date    Description");
    EXPECT_EQ(attr(2, 3), uicolors[13]);
    EXPECT_EQ(text(1, 4, 78), std::string(78, '\xC4'));
    EXPECT_EQ(text(1, 20, 78), std::string(78, '\xC4')) << "no size box on a text line";
    EXPECT_EQ(attr(1, 20), uicolors[10]);
    EXPECT_EQ(text(1, 21, 78), HELP1);
    EXPECT_EQ(text(1, 22, 78), HELP2);
    EXPECT_EQ(text(1, 23, 78), HELP3);
    EXPECT_EQ(attr(1, 23), uicolors[14]);
    EXPECT_EQ(text(79, 4, 1), "\x18") << "the position scale";
    EXPECT_EQ(attr(79, 5), uicolors[22]) << "marker on the first line";

    EXPECT_EQ(tap().find("Save the changes"), std::string::npos) << "no change, no question";
    EXPECT_EQ(beeps(), 0u);
    // The hotkey table is shared with code outside the editor, so no key may stay set once it
    // returns.
    for (const hotkey& h : hotkeys) {
        EXPECT_EQ(h.scan, 0);
        EXPECT_EQ(h.code, 0);
    }
}

TEST_F(EditListing, PageShowsEachKindOfLineInItsColumns) {
    addtext("Filename       Size      Date    Description of File Contents");
    addentry("README.TXT", 1234, "01-02-89", "Read me first");
    addtext("                                 | more about readme", LINE_SECONDARY);
    fileentry moved;
    // DIR 12 is above the highest DIR of conference 1. The page shows such a target as it stands;
    // the range check belongs to editing the field.
    ASSERT_TRUE(makeentry(entry("GONE.ZIP", 5, "OFF-LINE", "off").c_str(), 1, 12, &moved));
    moved.ent.found = FOUND_MISSING;
    moved.ent.mark = MARK_COPY;
    add(moved);
    // Starts as a copy of the entry above, so the two rows differ only in target, found state and
    // mark.
    fileentry offline = moved;
    offline.ent.toconf = CONF_OFFLINE;
    offline.ent.todir = 0;
    offline.ent.found = FOUND_ADDED;
    offline.ent.mark = MARK_REMOVE;
    add(offline);
    addtext(std::string(90, 'w').c_str());

    EXPECT_EQ(run({DOWN, LEAVE[0]}), 0);

    EXPECT_EQ(text(1, 5, 61), "Filename       Size      Date    Description of File Contents");
    EXPECT_EQ(attr(1, 5), uicolors[13]);
    EXPECT_EQ(text(1, 6, 78),
              "   0   1 README.TXT    01-02-89  Read me first" + std::string(32, ' '));
    EXPECT_EQ(attr(3, 6), uicolors[11]);
    EXPECT_EQ(text(1, 7, 52), "                                 | more about readme");
    // C is the copy mark and L the missing file, followed by conference 1 and DIR 12. On the next
    // row Z is the remove mark, D an added file and X the off-line target with DIR 0.
    EXPECT_EQ(text(1, 8, 36), "CL 1  12 GONE.ZIP      OFF-LINE  off");
    EXPECT_EQ(attr(1, 8), uicolors[2]) << "the mark letter";
    EXPECT_EQ(attr(2, 8), uicolors[13]) << "the found letter";
    EXPECT_EQ(text(1, 9, 10), "ZDX    0 G");
    EXPECT_EQ(text(1, 10, 78), std::string(78, 'w')) << "cut at column 78";
    EXPECT_EQ(text(79, 10, 1), "\xB1") << "the scale column is not written over";
    // Six lines fill rows 5 to 10, so the first row after the listing has to be blank.
    EXPECT_EQ(text(1, 11, 78), std::string(78, ' '));
    EXPECT_EQ(text(18, 20, 15), "\xB4size:    1234\xC3")
        << "size box of the last entry line visited";
    EXPECT_EQ(text(60, 1, 19), "Line     2 of     6");
}

TEST_F(EditListing, ControlBytesShowAsGlyphsAndComeBackByteForByte) {
    // Ten bytes with an escape sequence, a bell and a carriage return among them. The literal is
    // split after \x07 because the C that follows is a hex digit and would become part of the
    // escape.
    const std::string raw =
        "A\x1B[2JB\x07"
        "C\rD";
    addtext(raw.c_str());
    addentry("ESC.TXT", 1, "01-01-90", "x");
    // The line is entered and left twice, so its text passes through the edit field and back each
    // time.
    EXPECT_EQ(run({DOWN, UP, DOWN, ESC}), 0) << "moving over the line changes nothing";
    EXPECT_EQ(std::string(line(0).txt.text), raw);
    EXPECT_EQ(text(1, 5, 10), raw) << "each byte sits in its own cell";
    EXPECT_EQ(text(2, 3, 3), "Cnf") << "the listing's ESC [2J did not clear the screen";

    EXPECT_EQ(run(script({{END}, typed("!"), {ENTER}, SAVE})), 1);
    EXPECT_EQ(std::string(line(0).txt.text), raw + "!");
}

TEST_F(EditListing, LongTextLineKeepsWhatLiesPastTheField) {
    // 60 and 30 characters make 90, which is 12 more than the 78 the field shows.
    std::string longtext(60, 'a');
    longtext += std::string(30, 'b');
    addtext(longtext.c_str());
    addtext("second");
    EXPECT_EQ(run({DOWN, UP, DOWN, ESC}), 0);
    EXPECT_EQ(std::string(line(0).txt.text), longtext);
    // After Right, the Z overwrites the second character, so the length stays 90. Storing the
    // edited line splits it into 78 characters and a LINE_MORE record with the other 12.
    EXPECT_EQ(run(script({{RIGHT}, typed("Z"), {DOWN}, SAVE})), 1);
    longtext[1] = 'Z';
    // Edited, the line takes the rows it needs: all of it can be seen.
    EXPECT_EQ(std::string(line(0).txt.text), longtext.substr(0, 78));
    EXPECT_EQ(line(1).kind, LINE_MORE);
    EXPECT_EQ(std::string(line(1).txt.text), longtext.substr(78));
}

struct exitcase {
    const char* what;
    std::vector<uint16_t> keys;
    int result;
    // Whether the save question, and the box title that comes with it, must appear in the output.
    bool asked;
};

TEST_F(EditListing, LeavingAndTheSaveQuestion) {
    // All cases work on the same entry, and marks set by one are still there for the next. What
    // counts is a change made in the run itself, so the Alt-P case is without one although F9 was
    // pressed in earlier runs. Where the question is answered with N or Esc, the editor goes on,
    // and SAVE has to start with a new Esc.
    const std::vector<exitcase> cases = {
        {"no change", {ESC}, 0, false},
        {"change, Yes", script({{F9}, SAVE}), 1, true},
        {"change, Enter takes the default Yes", {F9, ESC, ENTER}, 1, true},
        {"change, Abort", script({{F9}, ABANDON}), 0, true},
        {"change, No resumes", script({{F9, ESC, charkey('N'), ENTER, F9}, SAVE}), 1, true},
        {"change, Esc at the question resumes", script({{F9, ESC, ESC}, SAVE}), 1, true},
        {"Alt-P without a change", {ALT_P}, 1, false},
    };
    addentry("ONE.ZIP", 1, "01-01-90", "one");
    for (const exitcase& c : cases) {
        // The tap goes on growing from run to run, so a question asked in an earlier case would be
        // found again here.
        cleartap();
        EXPECT_EQ(run(c.keys), c.result) << c.what;
        EXPECT_EQ(tap().find("Save the changes made (Yes; No-resume edit; Abort-exit, no save)") !=
                      std::string::npos,
                  c.asked)
            << c.what;
        EXPECT_EQ(tap().find("Exit DIR File Editor") != std::string::npos, c.asked) << c.what;
    }
}

TEST_F(EditListing, SortAloneIsNoChange) {
    addtext("Header");
    addentry("ZED.ZIP", 1, "01-01-90", "z");
    addentry("ALPHA.ZIP", 2, "01-01-91", "a");
    // The 1 and Enter choose the sort order. The last Esc leaves at once, which it could not do if
    // the sort counted as a change.
    EXPECT_EQ(run({ALT_S, charkey('1'), ENTER, ESC}), 0);
    EXPECT_STREQ(line(1).ent.name, "ALPHA.ZIP") << "the store is sorted";
    EXPECT_EQ(tap().find("Save the changes"), std::string::npos);
    EXPECT_EQ(text(10, 6, 9), "ALPHA.ZIP") << "the page was shown again from the top";
}

TEST_F(EditListing, MovingWithinThePageRedrawsNothingAndPagingDoes) {
    for (int i = 0; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "FILE%02d.ZIP", i);
        addentry(name, i, "01-01-90", "d");
    }
    EXPECT_EQ(run({DOWN, DOWN, DOWN, ESC}), 0);
    // A redraw leaves no trace on the final screen, so it is found by counting: each time a row is
    // drawn, its name goes into the tap once more.
    EXPECT_EQ(count(tap(), "FILE10.ZIP"), 1u) << "line 10 was drawn once, by the first page";
    EXPECT_EQ(text(60, 1, 19), "Line     4 of    40");

    cleartap();
    EXPECT_EQ(run({PGDN, ESC}), 0);
    // The first page held FILE00 to FILE14, so Page Down puts FILE15 on row 5 and FILE29 on row
    // 19.
    EXPECT_EQ(text(10, 5, 10), "FILE15.ZIP");
    EXPECT_EQ(count(tap(), "FILE29.ZIP"), 1u);
    EXPECT_EQ(count(tap(), "FILE30.ZIP"), 0u) << "a page shows 15 lines";

    cleartap();
    EXPECT_EQ(run({CTRL_PGDN, CTRL_PGDN, ESC}), 0);
    EXPECT_EQ(text(60, 1, 19), "Line    40 of    40");
    // The last page is a full one, FILE25 to FILE39, with the cursor on its bottom row.
    EXPECT_EQ(text(10, 19, 10), "FILE39.ZIP");
    EXPECT_EQ(attr(79, 20), uicolors[22]) << "scale marker at the end of its track";
}

TEST_F(EditListing, LocateFromTheEditorPutsTheHitOnTop) {
    addtext("Header");
    addentry("README.TXT", 1, "01-01-90", "r");
    addentry("BAR.ARC", 2, "01-01-90", "b");
    EXPECT_EQ(run(script({{ALT_L}, typed("*.ARC"), {ENTER, ESC}})), 0);
    EXPECT_EQ(text(60, 1, 19), "Line     3 of     3");
    // The listing would fit on one page, yet the hit is moved up to row 5.
    EXPECT_EQ(text(10, 5, 7), "BAR.ARC");
}

TEST_F(EditListing, AltVViewsTheEntryOrTheOwnerOfASecondaryLine) {
    addtext("Header");
    addentry("README.TXT", 1, "01-01-90", "r");
    addentry("FOO.ZIP", 2, "01-01-90", "f");
    // Built by hand because addtext leaves ownername empty, and that name is what Alt-V goes by on
    // a secondary line.
    fileentry more{};
    more.kind = LINE_SECONDARY;
    std::snprintf(more.sec.text, sizeof more.sec.text, "%33s| more about foo", "");
    std::snprintf(more.sec.ownername, sizeof more.sec.ownername, "FOO.ZIP");
    add(more);
    // Each name is drawn by the page and by the screen put back after the viewer's box.
    // Neither file is on disk: the viewer asks about the download paths (N) and stops.
    EXPECT_EQ(run({DOWN, ALT_V, charkey('N'), ENTER, ESC}), 0);
    EXPECT_EQ(count(tap(), "README.TXT"), 3u) << "and once in the viewer's box";
    EXPECT_NE(tap().find("file not found"), std::string::npos);

    cleartap();
    EXPECT_EQ(run({DOWN, DOWN, DOWN, ALT_V, charkey('N'), ENTER, ESC}), 0);
    EXPECT_EQ(count(tap(), "FOO.ZIP"), 3u) << "the secondary line views its owner";
    // Only the page and the redraw after the box drew this name; a third would mean that the
    // viewer had been given the wrong entry.
    EXPECT_EQ(count(tap(), "README.TXT"), 2u);

    cleartap();
    // Beeps are counted on through the whole test, so only the difference belongs to this run.
    const unsigned before = beeps();
    EXPECT_EQ(run({ALT_V, ESC}), 0);
    EXPECT_EQ(beeps() - before, 1u) << "a text line has no file";
    EXPECT_EQ(tap().find("file not found"), std::string::npos);
}

TEST_F(EditListing, AltFAsksForADriveAndEditingGoesOn) {
    addentry("ONE.ZIP", 1, "01-01-90", "one");
    // Esc closes the drive box only. The X then goes into the Cnf field, and the entry's new
    // target shows that the keys reached it.
    EXPECT_EQ(run(script({{ALT_F, ESC}, typed("X"), {ENTER}, SAVE})), 1);
    EXPECT_NE(tap().find("Check Free Space on Drive"), std::string::npos);
    EXPECT_EQ(line(0).ent.toconf, CONF_OFFLINE) << "the Cnf field was edited again after the box";
}

}  // namespace
