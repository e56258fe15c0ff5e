// The editor's keys and fields as a table of key scripts over one small listing, each with
// the record it must leave behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "maint/editfixture.h"

namespace {

using namespace headless;
using namespace editkeys;

// Lines of the listing every case starts from; the cursor starts on HEADER.
enum : int { HEADER, README, FOO, FOOMORE, BAR };

// What a case expects of one line; fields left empty are not looked at.
struct expected {
    // Store index, taken from the enum above; it must name an entry line, or check stops there.
    int index = 0;
    std::optional<uint16_t> mark = {};
    std::optional<uint8_t> toconf = {};
    std::optional<uint16_t> todir = {};
    std::optional<std::string> name = {};
    std::optional<std::string> date = {};  // as datetext writes it
    std::optional<std::string> desc = {};
};

// One complete editor run. The keys include those that leave the editor, and result is what
// editlisting returns: 1 for a run that ends with its change saved, 0 for one that ends with
// nothing changed.
struct keycase {
    const char* what;
    std::vector<uint16_t> keys;
    expected line;
    // The exact number for the whole run, so a refusal that comes once too often fails the case as
    // well.
    unsigned beeps;
    int result;
};

class EditKeys : public editfixture {
  protected:
    // The order of these calls is what the enum values stand for; a line put in between shifts the
    // indexes and the number of Downs in the scripts.
    void SetUp() override {
        editfixture::SetUp();
        addtext("Filename       Size      Date    Description of File Contents");
        addentry("README.TXT", 1234, "01-02-89", "Read me first");
        addentry("FOO.ZIP", 5678, "03-04-91", "Foo archive");
        addtext("                                 | more about foo", LINE_SECONDARY);
        addentry("BAR.ARC", 99, "12-25-90", "bar");
    }

    // Looks at the record in the store, not at the screen. The ASSERT only returns from this
    // function, so the loop in the test goes on with the next case.
    void check(const keycase& c) {
        const fileentry rec = line(c.line.index);
        ASSERT_EQ(rec.kind, LINE_ENTRY) << c.what;
        const entryfields& e = rec.ent;
        if (c.line.mark) {
            EXPECT_EQ(e.mark, *c.line.mark) << c.what;
        }
        if (c.line.toconf) {
            EXPECT_EQ(e.toconf, *c.line.toconf) << c.what;
        }
        if (c.line.todir) {
            EXPECT_EQ(e.todir, *c.line.todir) << c.what;
        }
        if (c.line.name) {
            EXPECT_EQ(std::string(e.name), *c.line.name) << c.what;
        }
        if (c.line.date) {
            EXPECT_EQ(date(e.date), *c.line.date) << c.what;
        }
        if (c.line.desc) {
            EXPECT_EQ(std::string(e.desc), *c.line.desc) << c.what;
        }
    }
};

// From HEADER: Down reaches README in the Cnf column; each Enter moves one column on.
const std::vector<uint16_t> TO_DIR = {DOWN, ENTER};
const std::vector<uint16_t> TO_NAME = {DOWN, ENTER, ENTER};
const std::vector<uint16_t> TO_DATE = {DOWN, ENTER, ENTER, ENTER};
// Tab jumps from Cnf straight to the description. From Dir it goes back to Cnf, which the case
// that types 2, Tab and x depends on.
const std::vector<uint16_t> TO_DESC = {DOWN, TAB};

// Beeps come from refused values and refused characters alike: in "new+.zip" the plus is dropped
// with one beep and the rest is accepted, while "A.B.C" and ".." are each refused on Enter, which
// makes two. A refused conference or DIR also opens a box, so its Enter is followed by a key, here
// a blank, that only closes the box. Text typed after a refusal replaces the refused value. Cases
// ending in LEAVE also prove that no save question came up, as it would find no answer in the
// script.
const keycase CASES[] = {
    {"F9 then F8 turns delete into copy only",
     {DOWN, F9, F8, ESC, ENTER},
     {README, MARK_COPY},
     0,
     1},
    {"F8 twice clears the mark", {DOWN, F8, F8, ESC, ENTER}, {README, MARK_NONE}, 0, 1},
    {"F7 marks remove and dates DELETED",
     {DOWN, F7, ESC, ENTER},
     {README, MARK_REMOVE, {}, {}, {}, "DELETED "},
     0,
     1},
    {"F7 again restores the loaded date over a typed one",
     script({TO_DATE, {F7}, typed("05-06-92"), {F7}, SAVE}),
     {README, MARK_NONE, {}, {}, {}, "01-02-89"},
     0,
     1},
    {"X sends the entry off-line to DIR 0",
     script({TO_DIR, typed("2"), {TAB}, typed("x"), {ENTER}, SAVE}),
     {README, {}, CONF_OFFLINE, 0},
     0,
     1},
    {"conference above the highest is refused until valid",
     script({{DOWN}, typed("7"), {ENTER, charkey(' ')}, typed("1"), {ENTER}, SAVE}),
     {README, {}, 1, 1},
     1,
     1},
    {"DIR above the conference's highest is refused",
     script({TO_DIR, typed("4"), {ENTER, charkey(' ')}, typed("3"), {ENTER}, SAVE}),
     {README, {}, 0, 3},
     1,
     1},
    {"DIR 0 (PRIVATE) is valid",
     script({TO_DIR, typed("0"), {ENTER}, SAVE}),
     {README, {}, 0, 0},
     0,
     1},
    {"an off-line target takes DIR 0 only",
     script({{DOWN},
             typed("X"),
             {ENTER},
             typed("2"),
             {ENTER, charkey(' ')},
             typed("0"),
             {ENTER},
             SAVE}),
     {README, {}, CONF_OFFLINE, 0},
     1,
     1},
    {"names are upper-cased and keep only their characters",
     script({TO_NAME, typed("new+.zip"), {ENTER}, SAVE}),
     {README, {}, {}, {}, "NEW.ZIP"},
     1,
     1},
    {"an empty name is refused until a name is typed",
     script({TO_NAME, {CTRLEND, ENTER}, typed("NEW.ZIP"), {ENTER}, SAVE}),
     {README, {}, {}, {}, "NEW.ZIP"},
     1,
     1},
    {"a name that is no DOS 8.3 name is refused, F10 brings the old one back",
     script({TO_NAME, typed("A.B.C"), {ENTER}, typed(".."), {ENTER, F10, ENTER}, LEAVE}),
     {README, {}, {}, {}, "README.TXT"},
     2,
     0},
    {"F10 after a refused date brings the date back",
     script({TO_DATE, typed("13-01-91"), {ENTER, F10, ENTER}, LEAVE}),
     {README, {}, {}, {}, {}, "01-02-89"},
     1,
     0},
    {"F10 after a refused DIR brings the DIR back",
     script({TO_DIR, typed("4"), {ENTER, charkey(' '), F10, ENTER}, LEAVE}),
     {README, {}, 0, 1},
     1,
     0},
    {"F10 after a refused conference brings the conference back",
     script({{DOWN}, typed("7"), {ENTER, charkey(' '), F10, ENTER}, LEAVE}),
     {README, {}, 0, 1},
     1,
     0},
    {"an invalid date beeps and is edited again",
     script({TO_DATE, typed("13-01-91"), {ENTER}, typed("1-5-91"), {ENTER}, SAVE}),
     {README, {}, {}, {}, {}, "01-05-91"},
     1,
     1},
    {"OFF- gives OFF-LINE",
     script({TO_DATE, typed("off-"), {ENTER}, SAVE}),
     {README, {}, {}, {}, {}, "OFF-LINE"},
     0,
     1},
    {"ARCH gives OFF-LINE",
     script({TO_DATE, typed("ARCH"), {ENTER}, SAVE}),
     {README, {}, {}, {}, {}, "OFF-LINE"},
     0,
     1},
    {"DELE gives DELETED",
     script({TO_DATE, typed("DELE"), {ENTER}, SAVE}),
     {README, {}, {}, {}, {}, "DELETED "},
     0,
     1},
    {"descriptions take bytes 80h-FFh and keep their case",
     script({TO_DESC, typed("Caf\x82 \xE1 Ok  "), {ENTER}, SAVE}),
     {README, {}, {}, {}, {}, {}, "Caf\x82 \xE1 Ok"},
     0,
     1},
    {"Enter on the description goes to Cnf of the next line",
     script({TO_DESC, {ENTER}, typed("1"), {ENTER}, SAVE}),
     {FOO, {}, 1},
     0,
     1},
    {"Up and Down keep the column, also across a secondary line",
     script({TO_DATE, {DOWN, DOWN, DOWN}, typed("DELE"), {ENTER}, SAVE}),
     {BAR, {}, {}, {}, {}, "DELETED "},
     0,
     1},
    {"F4 lowers the name, F3 raises the description",
     script({TO_NAME, {F4, ENTER, ENTER, F3}, SAVE}),
     {README, {}, {}, {}, "readme.txt", {}, "READ ME FIRST"},
     0,
     1},
    {"F3 on a name already in upper case is no change",
     {DOWN, ENTER, ENTER, F3, ESC},
     {README, {}, {}, {}, "README.TXT"},
     0,
     0},
    {"F10 puts the field back",
     script({TO_DESC, typed("gone"), {F10, ENTER, ESC}}),
     {README, {}, {}, {}, {}, {}, "Read me first"},
     0,
     0},
};

TEST_F(EditKeys, ScriptsLeaveTheirRecords) {
    for (const keycase& c : CASES) {
        SCOPED_TRACE(c.what);
        // gtest has already run SetUp for this test, so that state is taken down before each case
        // builds its own listing. Marks, names and beeps of one case therefore never reach the
        // next, and the last SetUp is matched by gtest's own TearDown.
        TearDown();
        SetUp();
        EXPECT_EQ(run(c.keys), c.result);
        EXPECT_EQ(beeps(), c.beeps);
        check(c);
        const fileentry rec = line(c.line.index);
        EXPECT_STREQ(rec.ent.oldname, c.line.index == README ? "README.TXT" : rec.ent.oldname)
            << "oldname is never edited";
    }
}

TEST_F(EditKeys, RangeMessagesNameTheLimits) {
    // Conference 7 is above the highest, 1, and DIR 5 above the highest, 3. After each the Esc
    // closes the message box and does not leave the editor. The 0 and 1 typed next are the values
    // the entry was loaded with, so LEAVE is enough at the end.
    EXPECT_EQ(run(script({{DOWN},
                          typed("7"),
                          {ENTER, ESC},
                          typed("0"),
                          {ENTER},
                          typed("5"),
                          {ENTER, ESC},
                          typed("1"),
                          {ENTER},
                          LEAVE})),
              0)
        << "values refused and typed back as they were are no change";
    EXPECT_NE(tap().find("Valid conference numbers range from 0 to 1."), std::string::npos);
    EXPECT_NE(tap().find("Also an `X' may be entered to move a file OFF-LINE."), std::string::npos);
    EXPECT_NE(tap().find("Valid DIR numbers for conference 0 range from 0 to 3."),
              std::string::npos);
    EXPECT_EQ(line(README).ent.todir, 1);
}

TEST_F(EditKeys, ARefusedNameIsExplainedOnTheMessageRow) {
    // The brackets can be typed, so this name is turned down only as a whole on Enter. The field
    // is then edited again, and AB.ZIP replaces it.
    EXPECT_EQ(run(script({TO_NAME, typed("A[1].ZIP"), {ENTER}, typed("AB.ZIP"), {ENTER}, SAVE})),
              1);
    // The tap keeps everything ever written, while row shows the screen as it is now; the two
    // together prove that the message appeared and was then wiped.
    EXPECT_NE(tap().find("Not a DOS file name"), std::string::npos);
    EXPECT_EQ(row(2).find("Not a DOS"), std::string::npos) << "the message goes once accepted";
    EXPECT_STREQ(line(README).ent.name, "AB.ZIP");
}

TEST_F(EditKeys, UpperDirOfAConferenceWithAnUploadDir) {
    // Without this, conference 1 ends at DIR 2, and the 3 typed below would be refused with a
    // beep.
    conftab[1].skipupload = 0;  // conference 1 then has DIRs 0-3, 3 being its public upload DIR
    EXPECT_EQ(run(script({{DOWN}, typed("1"), {ENTER}, typed("3"), {ENTER}, SAVE})), 1);
    EXPECT_EQ(line(README).ent.toconf, 1);
    EXPECT_EQ(line(README).ent.todir, 3);
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(EditKeys, FieldsAreRedisplayedAsStored) {
    // The three Enters store the x and pass Dir and Name to reach Date. Down stores the date, and
    // Up comes back, so that the row read below shows the record again and not the keys as typed:
    // "1/5/91" has become "01-05-91".
    run(script({{DOWN}, typed("x"), {ENTER, ENTER, ENTER}, typed("1/5/91"), {DOWN, UP}, SAVE}));
    EXPECT_EQ(text(3, 6, 6), "X    0");
    EXPECT_EQ(text(24, 6, 8), "01-05-91");
    EXPECT_EQ(attr(24, 6), uicolors[11]);
}

TEST_F(EditKeys, MarkLettersAndDateColumnFollowTheMarks) {
    // The Downs go to README on row 6, to FOO on row 7, then over the secondary line on row 8 to
    // BAR on row 9.
    run(script({{DOWN, F9, DOWN, F8, DOWN, DOWN, F7}, SAVE}));
    EXPECT_EQ(text(1, 6, 1), "D");
    EXPECT_EQ(text(1, 7, 1), "C");
    EXPECT_EQ(text(1, 9, 1), "Z");
    EXPECT_EQ(attr(1, 9), uicolors[2]);
    EXPECT_EQ(text(24, 9, 8), "DELETED ");
}

TEST_F(EditKeys, OffLineEntriesPassThroughTheirColumnsUnchanged) {
    fileentry rec = line(README);
    rec.ent.toconf = CONF_OFFLINE;
    rec.ent.todir = 0;
    // line returns a copy, so the off-line target has to be written back before the editor starts.
    ASSERT_EQ(virtupdate(README, &rec), 0);
    // The first four Enters go from Cnf through Dir, Name and Date to the description, and the
    // fifth moves to the next line; Up then returns. Each field is stored again on the way, and X
    // with DIR 0 has to pass the range checks without counting as a change.
    EXPECT_EQ(run({DOWN, ENTER, ENTER, ENTER, ENTER, ENTER, UP, ESC}), 0);
    EXPECT_EQ(line(README).ent.toconf, CONF_OFFLINE);
    EXPECT_EQ(text(3, 6, 6), "X    0");
    EXPECT_EQ(beeps(), 0u);
}

}  // namespace
