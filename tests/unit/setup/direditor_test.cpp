/*
 * Drives the DIR.LST editor from scripted keys and checks the bytes it leaves on disk, the count
 * in dircounts and what it drew. A test sets up a host with one conference, queues all keys, and
 * then runs the editor under endsonscript, so the keys must match its questions and notices one
 * for one. Leaving with Esc brings up a save question only after a change; Enter there takes the
 * default and saves, while A leaves the file alone. The file is read back through records() and
 * paths(), apart from the editor's own reading code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostcfg/dirlst.h"
#include "kit/fields.h"
#include "setup/direditor.h"
#include "setupfixture.h"

namespace {

using namespace headless;

// The low-numbered arguments are keyboard scan codes; the hot key table further down uses the same
// ones, 0x3C for F2 and 0x20 for Alt-D.
constexpr uint16_t ALTI = extkey(0x17);
constexpr uint16_t ALTD = extkey(0x20);
constexpr uint16_t ALTR = extkey(0x13);
constexpr uint16_t F2 = extkey(0x3C);
constexpr uint16_t F3 = extkey(0x3D);

constexpr const char* SAVE_TITLE = "Exit DIR.LST Editor";
constexpr const char* DIRLST = "CONF0.LST";

struct record {
    std::string path, subdir, descr;
    int sort;
};

// Starts from two records in conference 0. Tests that need another file call sethost again, which
// replaces this one.
class direditor_ : public setupfixture {
  protected:
    void SetUp() override {
        setupfixture::SetUp();
        sethost({"Main Board"}, {{{"C:\\LST\\ONE", "First"}, {"C:\\LST\\TWO", "Second"}}});
    }

    // The records of the DIR.LST, trailing blanks cut.
    std::vector<record> records() const {
        const std::string raw = filebytes(DIRLST);
        std::vector<record> out;
        // The bound admits whole records only: a fragment at the end of the file is not reported
        // here, so tests on odd sizes compare the file size as well.
        for (size_t at = 0; at + DIRLST_RECSIZE <= raw.size(); at += DIRLST_RECSIZE) {
            auto field = [&](size_t offset, size_t width) {
                std::string text = raw.substr(at + offset, width);
                // For a field of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so
                // the whole text is erased and the field reads as empty.
                return text.erase(text.find_last_not_of(' ') + 1);
            };
            // The three text fields take 30 + 30 + 35 = 95 bytes, which puts the sort order in the
            // byte at offset 95. The cast keeps a value above 127 from turning negative where char
            // is signed.
            out.push_back(
                {field(0, 30), field(30, 30), field(60, 35), static_cast<uint8_t>(raw[at + 95])});
        }
        return out;
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const record& r : records()) out.push_back(r.path);
        return out;
    }
};

TEST_F(direditor_, EscWithoutChangeLeavesWithoutAQuestion) {
    const std::string before = filebytes(DIRLST);
    const std::string screen = screenrows();
    keys({ENTER, TAB, DOWN, ESC});  // moving about changes nothing
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_FALSE(drawn(SAVE_TITLE));
    EXPECT_TRUE(drawn("View/Edit DIR.LST File"));
    EXPECT_EQ(filebytes(DIRLST), before);
    EXPECT_EQ(screenrows(), screen) << "the caller's screen is restored";
}

TEST_F(direditor_, InsertRepeatAndDelete) {
    struct editcase {
        const char* what;
        std::vector<uint16_t> keys;
        std::vector<std::string> paths;
    };
    const editcase cases[] = {
        {"insert",
         {ALTI, charkey('C'), charkey(':'), charkey('\\'), charkey('N')},
         {"C:\\LST\\ONE", "C:\\N", "C:\\LST\\TWO"}},
        {"repeat", {ALTR}, {"C:\\LST\\ONE", "C:\\LST\\ONE", "C:\\LST\\TWO"}},
        {"delete", {ALTD}, {"C:\\LST\\TWO"}},
        // Deleting the last record moves the cursor up onto the one before it.
        {"delete last", {DOWN, ALTD, CTRLEND, charkey('X')}, {"X"}},
    };
    // Insert and repeat put the new record behind the one under the cursor, and after an insert
    // the cursor is on the new record: the typed C:\N lands between ONE and TWO.
    for (const editcase& c : cases) {
        // The case before has saved its edits, so the two records are laid down afresh.
        sethost({"Main Board"}, {{{"C:\\LST\\ONE", "First"}, {"C:\\LST\\TWO", "Second"}}});
        keys(c.keys);
        keys({ESC, ENTER});
        EXPECT_TRUE(endsonscript([&] { direditor(0, 0); })) << c.what;
        EXPECT_EQ(paths(), c.paths) << c.what;
        EXPECT_EQ(dircounts[0], static_cast<int16_t>(c.paths.size())) << c.what;
    }
}

// Alt-R is pressed while the subdirectory is still being edited. The copy must hold the new text
// with its backslash, so the field has to be stored before the record is copied.
TEST_F(direditor_, RepeatCopiesTheWholeRecord) {
    keys({ENTER, CTRLEND});
    type("c:\\dl\\one");
    keys({ALTR, ESC, ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    const std::vector<record> got = records();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].path, "C:\\LST\\ONE");
    EXPECT_EQ(got[1].subdir, "C:\\DL\\ONE\\");
    EXPECT_EQ(got[1].descr, "First");
}

// The beep tells that the last remaining record cannot be removed, yet the save question still
// comes up. Without the A and Enter in the script the editor would be left waiting there.
TEST_F(direditor_, DeletingTheOnlyRecordBeepsButCountsAsAChange) {
    sethost({"Main Board"}, {{{"C:\\LST\\ONE", "First"}}});
    const std::string before = filebytes(DIRLST);
    const unsigned beeped = beeps();
    keys({ALTD, ESC, charkey('A'), ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_EQ(beeps(), beeped + 1);
    EXPECT_TRUE(drawn(SAVE_TITLE));
    EXPECT_EQ(filebytes(DIRLST), before) << "A leaves without saving";
}

TEST_F(direditor_, SubdirectoryGetsItsBackslash) {
    struct subdircase {
        std::string typed;
        std::string stored;
    };
    // 3 + 26 = 29 characters, so the added backslash fills the field of 30 exactly. With "\XY"
    // behind it the text is 32 long; the cut to 30 drops XY and leaves the backslash as the last
    // character.
    const std::string twentynine = "C:\\" + std::string(26, 'S');
    const subdircase cases[] = {
        {"c:\\files", "C:\\FILES\\"},
        {"C:\\FILES\\", "C:\\FILES\\"},
        {twentynine, twentynine + "\\"},
        {twentynine + "\\XY", twentynine + "\\"},  // cut at the field's width
    };
    for (const subdircase& c : cases) {
        sethost({"Main Board"}, {{{"C:\\LST\\ONE", "First"}}});
        keys({ENTER, CTRLEND});
        type(c.typed);
        keys({ESC, ENTER});
        EXPECT_TRUE(endsonscript([&] { direditor(0, 0); })) << c.typed;
        ASSERT_EQ(records().size(), 1u);
        EXPECT_EQ(records()[0].subdir, c.stored) << c.typed;
    }
}

// A directory of 30 characters leaves no room for its backslash: refused, with a beep and
// a notice, and the field is edited again from its old value.
TEST_F(direditor_, ASubdirectoryWithoutRoomForItsBackslashIsRefused) {
    sethost({"Main Board"}, {{{"C:\\LST\\ONE", "First"}}});
    const std::string before = filebytes(DIRLST);
    const int beeped = beeps();
    keys({ENTER, CTRLEND});
    type("C:\\" + std::string(27, 'S'));
    keys({ENTER, ENTER, ESC});  // refused, the notice read, the old value kept and left
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_TRUE(drawn("Directory too long: at most 29 characters before its \\"));
    EXPECT_GT(beeps(), beeped);
    // The single Esc also shows that the refusal left no change behind: the script has no answer
    // for a save question.
    EXPECT_EQ(filebytes(DIRLST), before);
}

TEST_F(direditor_, SortOrderTakesOneCharacterOfTheNumberSet) {
    struct sortcase {
        char typed;
        int stored;
    };
    for (const sortcase& c : {sortcase{'3', 3}, sortcase{'7', 7}, sortcase{'-', 0}}) {
        sethost({"Main Board"}, {{{"C:\\LST\\ONE", "First"}}});
        keys({ENTER, ENTER, charkey('9')});  // 9 first, so that '-' is a change
        // Two Tabs go back from the sort order over the subdirectory to the path, and two Enters
        // return. The field is entered anew, so the typed character replaces the 9.
        keys({TAB, TAB, ENTER, ENTER, charkey(c.typed), ESC, ENTER});
        EXPECT_TRUE(endsonscript([&] { direditor(0, 0); })) << c.typed;
        EXPECT_EQ(records()[0].sort, c.stored) << c.typed;
    }
}

TEST_F(direditor_, EnterAndTabMoveAcrossTheRowEnds) {
    // Enter on the sort field goes to the path of the next row; Tab on that path goes to
    // the sort field of the same row.
    keys({ENTER, ENTER, ENTER, CTRLEND});
    type("C:\\Y");
    keys({TAB, charkey('4'), ESC, ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    const std::vector<record> got = records();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, "C:\\LST\\ONE");
    EXPECT_EQ(got[0].sort, 0);
    EXPECT_EQ(got[1].path, "C:\\Y");
    EXPECT_EQ(got[1].sort, 4);
}

TEST_F(direditor_, PageToggleMovesTheSortCursorToTheDescription) {
    // Two Enters lead from the path over the subdirectory to the sort order, the field that F2 has
    // to leave for the description.
    keys({ENTER, ENTER, F2, CTRLEND});
    type("New text");
    keys({F2, CTRLEND});  // back on page 0 the cursor is on the subdirectory
    type("C:\\SUB");
    keys({ESC, ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_TRUE(drawn("Description of Directory Contents "));
    const std::vector<record> got = records();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].descr, "New text");
    EXPECT_EQ(got[0].subdir, "C:\\SUB\\");
    // Had either text gone to the sort field instead, this value or the two before it would
    // differ.
    EXPECT_EQ(got[0].sort, 0);
}

TEST_F(direditor_, MissingDirLstOpensWithOneBlankRecord) {
    // The count is set to 0 along with the removal, as for a conference without a DIR.LST.
    std::filesystem::remove(root_ + "/" + DIRLST);
    dircounts[0] = 0;
    keys({ESC});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_FALSE(drawn(SAVE_TITLE)) << "an untouched blank record is no change";
    EXPECT_FALSE(fileexists(DIRLST));
    EXPECT_TRUE(drawn("  1)"));

    // A second run, again without a file: the path typed into the blank record makes it a real
    // one, and saving creates the file.
    type("c:\\lst\\new");
    keys({ESC, ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_EQ(paths(), std::vector<std::string>{"C:\\LST\\NEW"});
    EXPECT_EQ(dircounts[0], 1);
}

TEST_F(direditor_, BlankRecordsAreCountedButNotWritten) {
    // The first blank goes behind ONE and takes the cursor, Down moves on to TWO, and the second
    // blank goes behind that. The editor then holds four records, of which two have text to write.
    keys({ALTI, DOWN, ALTI, ESC, ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_EQ(paths(), (std::vector<std::string>{"C:\\LST\\ONE", "C:\\LST\\TWO"}));
    EXPECT_EQ(dircounts[0], 4);
}

TEST_F(direditor_, OddSizedFilesOpenAsReadAndAreWrittenBackWhole) {
    const std::string one = filebytes(DIRLST).substr(0, DIRLST_RECSIZE);
    struct sizecase {
        const char* what;
        std::string bytes;
        std::vector<std::string> paths;
    };
    const sizecase cases[] = {
        {"a fragment only", std::string("C:\\LST\\FRAG") + std::string(39, ' '), {"C:\\LST\\FRAG"}},
        {"a record and a fragment", one + std::string(40, 'x'), {"C:\\LST\\ONE"}},
        {"empty", "", {}},
    };
    // The 50 bytes of the first case are shorter than a record, but are taken as one and written
    // back at full size. Behind a whole record the 40 bytes of x are dropped. The empty file
    // yields no record to write and stays at 0 bytes.
    for (const sizecase& c : cases) {
        std::ofstream(root_ + "/" + DIRLST, std::ios::binary) << c.bytes;
        dircounts[0] = countdirlst("C:\\CONF0.LST");
        keys({ALTI, ESC, ENTER});  // a blank record: a change that is not written
        EXPECT_TRUE(endsonscript([&] { direditor(0, 0); })) << c.what;
        EXPECT_EQ(paths(), c.paths) << c.what;
        EXPECT_EQ(filebytes(DIRLST).size(), c.paths.size() * DIRLST_RECSIZE) << c.what;
    }
}

TEST_F(direditor_, ADirLstPathThatIsADirectoryDoesNotOpen) {
    std::filesystem::create_directory(root_ + "/LSTDIR");
    // Points conference 0 at the directory, so the failure comes from opening the path and not
    // from a missing file.
    std::strcpy(conftab[0].dirlstpath, "C:\\LSTDIR");
    const std::string screen = screenrows();
    const unsigned beeped = beeps();
    keys({ENTER});  // the path message
    EXPECT_TRUE(endsonscript([] { direditor(0, 0); }));
    EXPECT_TRUE(drawn("Expected to find a FILE but found a DIRECTORY instead!"));
    EXPECT_FALSE(drawn("View/Edit DIR.LST File"));
    EXPECT_GT(beeps(), beeped);
    EXPECT_EQ(screenrows(), screen);
}

TEST_F(direditor_, AskedConferenceMustBeInTheTable) {
    // The second argument of 1 makes the editor ask for the conference first. The table has one
    // entry, so 0 is the only number it can accept.
    const unsigned beeped = beeps();
    // 5 and -1 are refused; 0 opens on the description page.
    keys({charkey('5'), ENTER, charkey('-'), charkey('1'), ENTER, charkey('0'), ENTER});
    keys({ENTER, CTRLEND});
    type("About");
    keys({ESC, ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 1); }));
    EXPECT_EQ(beeps(), beeped + 2);
    EXPECT_EQ(records()[0].descr, "About");

    // The first run drew the editor's title; without clearing the record of drawn text the last
    // check below would find it.
    cleartap();
    keys({ESC});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 1); }));
    EXPECT_TRUE(drawn("Conference area to view"));
    EXPECT_FALSE(drawn("View/Edit DIR.LST File")) << "Esc at the question opens nothing";
}

TEST_F(direditor_, OnlyTheEditorsOwnHotKeysActAndTheCallersComeBack) {
    // The listing editor's table: its F2, its F3 (code 11, the DIR.LST editor's delete)
    // behind the four entries the DIR.LST editor takes, its Alt-D.
    hotkeys[0] = {0x3C, 10};
    // Slot 5 lies behind slots 0 to 3, which the editor fills. If it left the later slots active,
    // F3 would still yield code 11 and delete a record.
    hotkeys[5] = {0x3D, 11};
    hotkeys[7] = {0x20, 19};
    hotkey before[HOTKEY_COUNT];
    // The whole table is kept, so the comparison after the run also covers slots this test did not
    // set.
    std::memcpy(before, hotkeys, sizeof before);
    keys({F3, ESC});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_FALSE(drawn(SAVE_TITLE)) << "F3 deleted nothing";
    EXPECT_EQ(std::memcmp(hotkeys, before, sizeof before), 0);
    EXPECT_EQ(paths().size(), 2u);
}

TEST_F(direditor_, AFailedSaveSaysSoAndEditingGoesOn) {
    const std::string before = filebytes(DIRLST);
    keys({ALTD, ESC, ENTER});
    injectfaults(1, 5, 3);  // the create is refused
    keys({ESC, ENTER});     // the error window given up; the notice
    // After the failed save the deletion is still pending in the editor, so Esc asks again and A
    // gives it up.
    keys({ESC, charkey('A'), ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_TRUE(drawn("NOT saved"));
    EXPECT_EQ(filebytes(DIRLST), before);
    // The editor held one record at that point; the count must keep matching the file, which still
    // has two.
    EXPECT_EQ(dircounts[0], 2);
}

TEST_F(direditor_, AChangedSubdirectoryShowsAsStoredAtOnce) {
    keys({ENTER, CTRLEND});
    type("c:\\files");
    keys({ENTER, ESC, ENTER});  // on to the sort field, leave, save
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    // The keys typed no backslash, so this text can only come from redrawing the stored value. The
    // blank behind it is the field's padding.
    EXPECT_TRUE(drawn("C:\\FILES\\ ")) << "the field shows what DIR.LST gets";
    EXPECT_EQ(records()[0].subdir, "C:\\FILES\\");
}

// A save writes every record the editor holds: a file it cannot hold is not opened, and
// records the start-up count missed are read all the same.
TEST_F(direditor_, ASaveNeverCutsTheFile) {
    const std::string one = filebytes(DIRLST).substr(0, DIRLST_RECSIZE);
    std::string huge;
    // The loop includes INT16_MAX and so writes 32,768 records, one more than a signed 16-bit
    // count can hold.
    for (int i = 0; i <= INT16_MAX; ++i) huge += one;
    std::ofstream(root_ + "/" + DIRLST, std::ios::binary) << huge;
    dircounts[0] = countdirlst("C:\\CONF0.LST");
    keys({ENTER});  // the notice
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_TRUE(drawn("Too many records to edit"));
    EXPECT_FALSE(drawn("View/Edit DIR.LST File"));
    EXPECT_EQ(filebytes(DIRLST).size(), huge.size());

    sethost({"Main Board"}, {{{"C:\\LST\\ONE", "First"}, {"C:\\LST\\TWO", "Second"}}});
    // With the count at 1 and two records on disk, an editor that trusted the count would save ONE
    // and its copy and lose TWO. Reading to the end of the file gives three records, and the save
    // corrects the count to 3.
    dircounts[0] = 1;  // the file grew after start-up
    keys({ALTR, ESC, ENTER});
    EXPECT_TRUE(endsonscript([&] { direditor(0, 0); }));
    EXPECT_EQ(paths(), (std::vector<std::string>{"C:\\LST\\ONE", "C:\\LST\\ONE", "C:\\LST\\TWO"}));
    EXPECT_EQ(dircounts[0], 3);
}

}  // namespace
