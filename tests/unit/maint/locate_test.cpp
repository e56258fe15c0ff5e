/*
 * Searches a small loaded listing by file specification and by text, and checks where the cursor
 * ends up. The current line is top + row, and the search begins on the line after it. A hit puts
 * the found line in top and sets row to 0; a miss returns 0, beeps and leaves both alone. The
 * search terms are kept in the globals findspec and findtext, and lastfind records the kind of
 * search that locateagain repeats. The last argument of locatefile and locatetext decides whether
 * the user is prompted first.
 */
#include "maint/locate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/fields.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/boardfixture.h"
#include "platform/console.h"

namespace {

// Line numbers of the fixture listing.
enum : int {
    // These are record numbers and follow the order of the lines written in SetUp. Adding or
    // moving a line there means renumbering here.
    TITLE = 0,
    README = 3,
    FOOZIP = 4,
    FOOMORE1 = 5,
    FOOMORE2 = 6,
    NOTESTEXT = 7,
    QUUX = 8,
    LONGNAME = 9,
    LAST = LONGNAME,
};

class Locate : public boardfixture {
  protected:
    // The store must be set up by virtinit before loadlisting fills it. The check on reccount
    // makes sure that each line became one record, which the line numbers above rely on. The
    // search globals outlive a test, so they are cleared here.
    void SetUp() override {
        boardfixture::SetUp();
        const std::vector<std::string> listing = {
            "Demo listing",
            "Filename       Size      Date    Description of File Contents",
            "============ ========  ========  ============================================",
            entry("README.TXT", 1234, "01-02-89", "Read me first, by SMITH"),
            entry("FOO.ZIP", 5678, "03-04-91", "Foo archive"),
            "                                 | more about foo",
            "                                 | even more about it",
            "NOTES.ZIP is a text line, not an entry",
            entry("quux.arc", 100, "12-25-24", "Christmas archive"),
            entry("longername", 7, "01-01-90", "Nine and more before any point"),
        };
        writefile("LIST.DIR", listing);
        virtinit(1000, 102);
        ASSERT_EQ(loadlisting("LIST.DIR", 0, 1, 0), 0);
        ASSERT_EQ(reccount, static_cast<int>(listing.size()));
        findspec[0] = '\0';
        findtext[0] = '\0';
        lastfind = 0;
    }
    void TearDown() override {
        virtfree(reccount);
        boardfixture::TearDown();
    }
    // Puts the search term straight into the global that the prompt would otherwise fill, for
    // calls that pass false and ask nothing.
    static void setspec(const char* spec) { std::snprintf(findspec, sizeof findspec, "%s", spec); }
    static void settext(const char* text) { std::snprintf(findtext, sizeof findtext, "%s", text); }
};

TEST_F(Locate, FileSpecStartsAfterTheCurrentLine) {
    setspec("*.ZIP");
    int top = TITLE, row = 0;
    EXPECT_EQ(locatefile(top, row, false), 1);
    EXPECT_EQ(top, FOOZIP);
    EXPECT_EQ(row, 0);

    setspec("FOO.ZIP");  // the cursor is on FOO.ZIP itself: its own line is not tested
    EXPECT_EQ(locatefile(top, row, false), 1);
    EXPECT_EQ(top, FOOMORE1);
}

TEST_F(Locate, CurrentLineIsTopPlusRow) {
    setspec("README.TXT");
    int top = 1, row = 1;  // current line 2: README on line 3 is next
    EXPECT_EQ(locatefile(top, row, false), 1);
    EXPECT_EQ(top, README);
    EXPECT_EQ(row, 0);

    top = 1, row = 2;  // current line 3 is README itself
    EXPECT_EQ(locatefile(top, row, false), 0);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(headlessbeeps(), 1u);
}

TEST_F(Locate, SecondaryLinesCarryTheirOwnersNameAndAgainStepsThroughThem) {
    setspec("*.zip");
    int top = FOOZIP, row = 0;
    EXPECT_EQ(locatefile(top, row, false), 1);
    EXPECT_EQ(top, FOOMORE1);
    EXPECT_EQ(locateagain(top, row), 1);
    EXPECT_EQ(top, FOOMORE2);
    // The first 12 characters are "NOTES.ZIP is", which normname turns into "NOTES   .ZIP" because
    // the extension is cut to three characters.
    EXPECT_EQ(locateagain(top, row), 1);  // a text line whose first 12 characters match
    EXPECT_EQ(top, NOTESTEXT);
    EXPECT_EQ(locateagain(top, row), 0);
    EXPECT_EQ(top, NOTESTEXT);
}

TEST_F(Locate, LowerCaseNamesInTheListingMatch) {
    setspec("Q*.ARC");
    int top = TITLE, row = 0;
    EXPECT_EQ(locatefile(top, row, false), 1);
    EXPECT_EQ(top, QUUX);

    // A name outside the fixed form is compared as it stands, in upper case too.
    setspec("LONGERNAME");
    top = TITLE;
    EXPECT_EQ(locatefile(top, row, false), 1);
    EXPECT_EQ(top, LONGNAME);
}

// The specification *.* would match nearly anything, but 6 + 3 = 9 is the last line and no line is
// left to test.
TEST_F(Locate, OnTheLastLineNothingIsSearched) {
    setspec("*.*");
    int top = LAST - 3, row = 3;
    EXPECT_EQ(locatefile(top, row, false), 0);
    EXPECT_EQ(top, LAST - 3);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(headlessbeeps(), 1u);
}

// The fields of an entry are joined with "~" between them, so a search can be tied to the start or
// end of a field. The same separator keeps SMITH at the end of one field from running into the 01
// of a date.
TEST_F(Locate, TextSearchesEntriesInTheirJoinedForm) {
    struct {
        const char* text;
        int from;
        int hit;  // -1: no hit
    } cases[] = {
        {"SMITH~", TITLE, README},         // the end of a description
        {"ZIP~", TITLE, FOOZIP},           // the end of a file name
        {"01-02-89", TITLE, README},       // the date column text
        {"12-25-24", TITLE, QUUX},         // a 2020s date keeps its two-digit year
        {"~5678", TITLE, FOOZIP},          // the size
        {"smith", TITLE, README},          // case does not matter
        {"more about", README, FOOMORE1},  // secondary lines as they stand
        {"TEXT LINE", TITLE, NOTESTEXT},
        {"SMITH01", TITLE, -1},  // no match across two fields
        {"SMITH", README, -1},   // the current line itself is not searched
    };
    for (const auto& c : cases) {
        settext(c.text);
        int top = c.from, row = 0;
        const int found = locatetext(top, row, false);
        EXPECT_EQ(found, c.hit >= 0 ? 1 : 0) << c.text;
        EXPECT_EQ(top, c.hit >= 0 ? c.hit : c.from) << c.text;
        // Set by a miss as well as by a hit, so locateagain repeats a text search that found
        // nothing.
        EXPECT_EQ(lastfind, 1);
    }
}

TEST_F(Locate, AgainBeforeAnyLocateOnlyBeeps) {
    int top = TITLE, row = 0;
    EXPECT_EQ(locateagain(top, row), 0);
    EXPECT_EQ(top, TITLE);
    EXPECT_EQ(headlessbeeps(), 1u);
}

TEST_F(Locate, AgainRepeatsTheLastKindOfSearch) {
    settext("ABOUT");
    int top = TITLE, row = 0;
    EXPECT_EQ(locatetext(top, row, false), 1);
    EXPECT_EQ(top, FOOMORE1);
    EXPECT_EQ(locateagain(top, row), 1);
    EXPECT_EQ(top, FOOMORE2);
}

TEST_F(Locate, PromptEditsTheSpecAndRestoresTheScreen) {
    const std::string before = screenrows();
    headlesstext("*.arc\r");
    int top = TITLE, row = 0;
    EXPECT_EQ(locatefile(top, row, true), 1);
    EXPECT_STREQ(findspec, "*.ARC");
    EXPECT_EQ(top, QUUX);
    EXPECT_EQ(keystate, KS_NONE);
    EXPECT_EQ(screenrows(), before);
    // The screen has been put back by now, so the prompt can be found in the output tap but no
    // longer on the screen.
    EXPECT_NE(headlesstap().find("File Search Specification"), std::string::npos);
}

// The offered search text is replaced by what is typed, or kept for editing with End.
TEST_F(Locate, TypingReplacesTheOfferedSearch) {
    const struct {
        std::vector<uint16_t> keys;
        const char* typed;
        const char* searched;
    } cases[] = {
        {{}, "*.arc\r", "*.ARC"}, {{0x4F00}, "x\r", "C*.ZIPX"},  // End, then a character
    };
    for (const auto& c : cases) {
        std::strcpy(findspec, "C*.ZIP");
        // The keys are queued before the text, so End arrives while the offered text is still
        // untouched and the x is added to C*.ZIP. Without End the first character typed replaces
        // the whole offer.
        headlesskeys(c.keys);
        headlesstext(c.typed);
        int top = TITLE, row = 0;
        locatefile(top, row, true);
        EXPECT_STREQ(findspec, c.searched) << c.typed;
    }
}

// Esc drops the typed text and counts as a miss: the result is 0, top stays and one beep sounds.
// lastfind is nevertheless set to 1.
TEST_F(Locate, EscAtThePromptSearchesNothing) {
    headlesstext("*.zip");
    headlesskeys({27});
    int top = TITLE, row = 0;
    EXPECT_EQ(locatetext(top, row, true), 0);
    EXPECT_EQ(top, TITLE);
    EXPECT_EQ(keystate, KS_NONE);
    EXPECT_EQ(lastfind, 1);
    EXPECT_EQ(headlessbeeps(), 1u);
    EXPECT_NE(headlesstap().find("Enter Search Text"), std::string::npos);
}

}  // namespace
