/*
 * Marks entries of a scratch listing, runs the apply step over them and compares the result in
 * four places: the rewritten listings, the files on disk, the change list changed.lst and the
 * screen. A test alters loaded records through edit(), then apply() answers the first screen and
 * carries the run out; its return value is 0 for a finished run and -1 for one that was abandoned
 * and put back. Stamps, dates and contents that the run will change or remove have to be read
 * before apply(). The parameterized tests compare a snapshot from before the run with one from
 * after it, to show that an abandoned run leaves no trace.
 */
#include <gtest/gtest.h>

#include "apply_board.h"
#include "listing/findentry.h"
#include "listing/listingdate.h"
#include "listops/showline.h"
#include "maint/processask.h"

// Adds to the board fixture a shared set of marks, the listing lines those marks should produce,
// and a lookup of a file's date on disk.
class Apply : public ApplyBoard {
  protected:
    // The marks most tests share: ALPHA deleted, BRAVO removed, CHARLIE (and its
    // secondary line) moved to DIR 2, DELTA renamed, ECHO re-dated.
    void markall() {
        edit("ALPHA.ZIP", [](entryfields& e) { e.mark = MARK_DELETE; });
        // The mark acts on the file, while the date makes the entry stay in the listing as
        // "DELETED". TheDateMarkersAreNotStampedOnFiles sets the date without the mark, and there
        // the file stays as it was.
        edit("BRAVO.ZIP", [](entryfields& e) {
            e.mark = MARK_REMOVE;
            e.date = DATE_DELETED;
        });
        edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
        // A rename has no mark of its own, and neither has the re-date below: the changed field
        // alone makes the run act.
        edit("DELTA.ZIP", [](entryfields& e) { std::strcpy(e.name, "DELTA2.ZIP"); });
        edit("ECHO.ZIP", [](entryfields& e) { e.date = packdate("12-25-95"); });
    }

    const std::string BRAVOGONE = entryline("BRAVO.ZIP", 5, "DELETED ", "Bravo");
    const std::string DELTA2 = entryline("DELTA2.ZIP", 5, "04-05-91", "Delta");
    const std::string ECHO95 = entryline("ECHO.ZIP", 4, "12-25-95", "Echo");

    // findentry() reports through the global findarea, so the date must be read straight after the
    // call. A missing file fails the expectation but does not stop the test, and the value
    // returned then means nothing.
    uint16_t filedate(const std::string& dospath) {
        EXPECT_GE(findentry(dospath.c_str()), 0) << dospath;
        return findarea.date;
    }
};

// With the answer N the entries still move, change name and change date in the listings, but the
// five files keep their names and contents, and changed.lst holds just the records of the two
// listings.
TEST_F(Apply, AnswerNChangesOnlyTheListings) {
    markall();
    // Read before the run, since the backups must match the listings as they were, not as
    // rewritten.
    const std::string dir1 = readfile("C:\\LST\\DIR1");
    const std::string dir2 = readfile("C:\\LST\\DIR2");
    EXPECT_EQ(apply('N'), 0);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), crlf({HEAD, BRAVOGONE, DELTA2, ECHO95, TRAIL}));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, CHARLIE, CHARLIE2}));
    EXPECT_EQ(readfile("C:\\BAK\\DIR1.BAK"), dir1);
    EXPECT_EQ(readfile("C:\\BAK\\DIR2.BAK"), dir2);
    EXPECT_EQ(readfile("changed.lst"), dir1queued() + dir2queued());
    for (const char* name : {"ALPHA.ZIP", "BRAVO.ZIP", "CHARLIE.ZIP", "DELTA.ZIP", "ECHO.ZIP"})
        EXPECT_EQ(readfile(std::string("C:\\DL1\\") + name), std::string("data of ") + name);
    EXPECT_EQ(performans, 'N');
}

TEST_F(Apply, AnswerYCarriesEveryMarkOutOnDisk) {
    // Makes the removal of BRAVO leave an empty file in its place. ALPHA, marked for deletion,
    // leaves none even with this set.
    defrec.zerobyte = 1;
    markall();
    // Taken before the run because ECHO's old date is overwritten by it; four hex digits and the
    // terminator fit in the eight bytes.
    char echodate[8];
    std::snprintf(echodate, sizeof echodate, "%04X", filedate("C:\\DL1\\ECHO.ZIP"));
    // ALPHA and BRAVO must be stamped now: after the run one is gone and the other is empty, yet
    // their records carry the earlier state.
    const std::string alpha = stamp("C:\\DL1\\ALPHA.ZIP");
    const std::string bravo = stamp("C:\\DL1\\BRAVO.ZIP");
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), crlf({HEAD, BRAVOGONE, DELTA2, ECHO95, TRAIL}));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, CHARLIE, CHARLIE2}));
    // Each change with what the file was when the run left it (a deletion with what it
    // was when listed); the re-date also with the date it replaced.
    EXPECT_EQ(readfile("changed.lst"),
              dir1queued() + "-- C:\\DL1\\ALPHA.ZIP " + alpha + "\r\n-+ C:\\DL1\\BRAVO.ZIP " +
                  bravo + "\r\n== C:\\DL1\\CHARLIE.ZIP to C:\\DL2\\CHARLIE.ZIP " +
                  stamp("C:\\DL2\\CHARLIE.ZIP") + "\r\n" + dir2queued() +
                  "== C:\\DL1\\DELTA.ZIP to C:\\DL1\\DELTA2.ZIP " + stamp("C:\\DL1\\DELTA2.ZIP") +
                  "\r\n=d C:\\DL1\\ECHO.ZIP " + stamp("C:\\DL1\\ECHO.ZIP") + " " + echodate +
                  "\r\n");
    EXPECT_FALSE(exists("C:\\DL1\\ALPHA.ZIP"));
    EXPECT_EQ(readfile("C:\\DL1\\BRAVO.ZIP"), "");  // removed, a 0-byte file left
    EXPECT_FALSE(exists("C:\\DL1\\CHARLIE.ZIP"));
    EXPECT_EQ(readfile("C:\\DL2\\CHARLIE.ZIP"), "data of CHARLIE.ZIP");
    EXPECT_FALSE(exists("C:\\DL1\\DELTA.ZIP"));
    EXPECT_EQ(readfile("C:\\DL1\\DELTA2.ZIP"), "data of DELTA.ZIP");
    EXPECT_EQ(filedate("C:\\DL1\\ECHO.ZIP"), packdate("12-25-95"));
    // The arguments are column, row and length: the ten letters of "Processing", two spaces and
    // the eleven characters of the path make 23.
    EXPECT_EQ(text(2, 3, 23), "Processing  C:\\LST\\DIR1");
    EXPECT_EQ(text(9, 22, 60), " press ESC to abort processing and leave files as they were ");
    // Names are padded to 12 characters and followed by a space, so ALPHA.ZIP (9) has four spaces
    // after it and CHARLIE.ZIP (11) has two.
    for (const char* text :
         {"Deleted   : ALPHA.ZIP    from DIR file", "Moved File: CHARLIE.ZIP  to Area 0, DIR 2",
          "Moved Desc: CHARLIE.ZIP  to Area 0, DIR 2", "Renamed   : DELTA.ZIP    to DELTA2.ZIP",
          "Changed   : ECHO.ZIP     file date", "Deleted   : C:\\DL1\\ALPHA.ZIP",
          "Removed   : C:\\DL1\\BRAVO.ZIP and left a 0-byte file"})
        EXPECT_TRUE(onscreen(text)) << text;
}

// DATE_DELETED and DATE_OFFLINE are values of the date field that stand for words in the listing.
// A changed date normally re-dates the file, so the run has to leave these two out.
TEST_F(Apply, TheDateMarkersAreNotStampedOnFiles) {
    const uint16_t before = filedate("C:\\DL1\\BRAVO.ZIP");
    edit("BRAVO.ZIP", [](entryfields& e) { e.date = DATE_DELETED; });
    edit("ECHO.ZIP", [](entryfields& e) { e.date = DATE_OFFLINE; });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_EQ(filedate("C:\\DL1\\BRAVO.ZIP"), before);
    EXPECT_NE(filedate("C:\\DL1\\ECHO.ZIP"), DATE_OFFLINE);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"),
              crlf({HEAD, ALPHA, BRAVOGONE, CHARLIE, CHARLIE2, DELTA,
                    entryline("ECHO.ZIP", 4, "OFF-LINE", "Echo"), TRAIL}));
}

// Both files do exist on disk. The run goes by the entry's found field, so even with the answer Y
// it leaves them alone and still moves or renames the entries; changed.lst then has no file
// records.
TEST_F(Apply, AnEntryWhoseFileWasNotFoundChangesOnlyTheListings) {
    edit("CHARLIE.ZIP", [](entryfields& e) {
        e.found = FOUND_MISSING;
        target(e, 0, 2);
    });
    edit("DELTA.ZIP", [](entryfields& e) {
        e.found = FOUND_MISSING;
        std::strcpy(e.name, "DELTA2.ZIP");
    });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_TRUE(exists("C:\\DL1\\CHARLIE.ZIP"));
    EXPECT_TRUE(exists("C:\\DL1\\DELTA.ZIP"));
    EXPECT_FALSE(exists("C:\\DL2\\CHARLIE.ZIP"));
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), crlf({HEAD, ALPHA, BRAVO, DELTA2, ECHO, TRAIL}));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, CHARLIE, CHARLIE2}));
    EXPECT_EQ(readfile("changed.lst"), dir1queued() + dir2queued());
}

// Here the move of the file is attempted and fails, which holds the description back too: the
// entry and its secondary line stay in DIR 1 and DIR 2 gains nothing. One failed entry does not
// abandon the run, so the result is still 0.
TEST_F(Apply, AFileMissingOnDiskIsReportedAndItsEntryStays) {
    std::filesystem::remove(linuxpath("C:\\DL1\\CHARLIE.ZIP"));
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_TRUE(onscreen("Unchanged : unable to move/copy FILE CHARLIE.ZIP to Area 0, DIR 2"));
    EXPECT_EQ(readfile("C:\\LST\\DIR1"),
              crlf({HEAD, ALPHA, BRAVO, CHARLIE, CHARLIE2, DELTA, ECHO, TRAIL}));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO}));
}

TEST_F(Apply, ATargetDirWithoutAListingFileLeavesTheEntryAndTheFileAlone) {
    // Moved first, CHARLIE leaves DIR 2's listing open: DELTA must not land in it.
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
    // DELTA comes after CHARLIE in DIR 1, so its failure happens with an earlier move already
    // done. That move stands and the run still returns 0.
    edit("DELTA.ZIP", [](entryfields& e) { target(e, 0, 7); });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_TRUE(onscreen("Unchanged : unable to move/copy FILE DELTA.ZIP to Area 0, DIR 7"));
    EXPECT_TRUE(exists("C:\\DL1\\DELTA.ZIP"));
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), crlf({HEAD, ALPHA, BRAVO, DELTA, ECHO, TRAIL}));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, CHARLIE, CHARLIE2}));
}

// Both changes sit on one entry and give two file records, DELTA to DELTA2 within C:\DL1 and then
// DELTA2 on to C:\DL2. The order matters because the second record starts from the name the first
// one made.
TEST_F(Apply, ANewNameThenATargetRenamesInPlaceThenMovesUnderTheNewName) {
    edit("DELTA.ZIP", [](entryfields& e) {
        std::strcpy(e.name, "DELTA2.ZIP");
        target(e, 0, 2);
    });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_EQ(readfile("C:\\DL2\\DELTA2.ZIP"), "data of DELTA.ZIP");
    EXPECT_FALSE(exists("C:\\DL1\\DELTA.ZIP"));
    EXPECT_FALSE(exists("C:\\DL1\\DELTA2.ZIP"));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, DELTA2}));
    // One stamp serves both records, as neither the rename nor the move changes what the stamp
    // describes.
    const std::string moved = stamp("C:\\DL2\\DELTA2.ZIP");
    EXPECT_EQ(readfile("changed.lst"), dir1queued() +
                                           "== C:\\DL1\\DELTA.ZIP to C:\\DL1\\DELTA2.ZIP " + moved +
                                           "\r\n"
                                           "== C:\\DL1\\DELTA2.ZIP to C:\\DL2\\DELTA2.ZIP " +
                                           moved + "\r\n" + dir2queued());
}

TEST_F(Apply, ACopyKeepsTheEntryAndItsSecondaryLinesHereAndAddsThemToTheTarget) {
    edit("CHARLIE.ZIP", [](entryfields& e) {
        e.mark = MARK_COPY;
        target(e, 0, 2);
    });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"),
              crlf({HEAD, ALPHA, BRAVO, CHARLIE, CHARLIE2, DELTA, ECHO, TRAIL}));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, CHARLIE, CHARLIE2}));
    EXPECT_EQ(readfile("C:\\DL1\\CHARLIE.ZIP"), "data of CHARLIE.ZIP");
    EXPECT_EQ(readfile("C:\\DL2\\CHARLIE.ZIP"), "data of CHARLIE.ZIP");
    EXPECT_TRUE(onscreen("Copied Fil: CHARLIE.ZIP  to Area 0, DIR 2"));
    EXPECT_TRUE(onscreen("Copied Dsc: CHARLIE.ZIP  to Area 0, DIR 2"));
}

// Recorded as made by the run, so that an undo removes it.
TEST_F(Apply, ANewTargetListingGetsNoHeaderNoBackupAndARecordOfItsOwn) {
    // DIR 3 names C:\LST\NEW, which does not exist before the run, so there is nothing to back up.
    // Its "=n" record follows the file's move and bears the stamp of the finished listing.
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 3); });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_EQ(readfile("C:\\LST\\NEW"), crlf({CHARLIE, CHARLIE2}));
    EXPECT_FALSE(exists("C:\\BAK\\NEW.BAK"));
    EXPECT_EQ(readfile("changed.lst"), dir1queued() +
                                           "== C:\\DL1\\CHARLIE.ZIP to C:\\DL3\\CHARLIE.ZIP " +
                                           stamp("C:\\DL3\\CHARLIE.ZIP") + "\r\n=n C:\\LST\\NEW " +
                                           stamp("C:\\LST\\NEW") + "\r\n");
}

TEST_F(Apply, ATextLineGivenABarBecomesTheSecondaryLineOfTheEntryAbove) {
    const int line = indexof("DELTA.ZIP") + 1;  // ECHO's line, edited into a text line
    fileentry rec{};
    rec.kind = LINE_TEXT;
    std::strcpy(rec.txt.text, "edited | belongs to Delta");
    virtupdate(line, &rec);
    // The first and last line of the range are both included, so equal values select just this
    // line. Inside the range the bar turns the text into a secondary line, and it follows DELTA to
    // DIR 2.
    barfirst = barlast = static_cast<uint16_t>(line);
    edit("DELTA.ZIP", [](entryfields& e) { target(e, 0, 2); });
    EXPECT_EQ(apply('N'), 0);
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, DELTA, "edited | belongs to Delta"}));
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), crlf({HEAD, ALPHA, BRAVO, CHARLIE, CHARLIE2, TRAIL}));
}

// Going off-line differs from a move between DIRs: the entry and its secondary line stay in DIR 1
// with the date shown as OFF-LINE, and with zerobyte set an empty file keeps the name in C:\DL1.
TEST_F(Apply, OffLineWithZeroByteAndBack) {
    defrec.zerobyte = 1;
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, CONF_OFFLINE, 0); });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_EQ(readfile("C:\\OFF\\CHARLIE.ZIP"), "data of CHARLIE.ZIP");
    EXPECT_EQ(readfile("C:\\DL1\\CHARLIE.ZIP"), "");
    const std::string offline = entryline("CHARLIE.ZIP", 7, "OFF-LINE", "Charlie");
    EXPECT_EQ(readfile("C:\\LST\\DIR1"),
              crlf({HEAD, ALPHA, BRAVO, offline, CHARLIE2, DELTA, ECHO, TRAIL}));
    EXPECT_TRUE(onscreen("Moved File: CHARLIE.ZIP  OFFLINE to C:\\OFF\\"));

    // The off-line directory as its own "listing": the file goes back to DIR 1.
    virtfree(reccount);
    virtinit(1000, FILEENTRY_SIZE);
    fileentry rec{};
    ASSERT_TRUE(makeentry(CHARLIE.c_str(), CONF_OFFLINE, 0, &rec));
    target(rec.ent, 0, 1);
    ASSERT_EQ(virtstore(0, &rec), 0);
    reccount = 1;
    // Answers the three questions of the first screen: Y, then Enter twice to accept the defaults.
    type("Y\n\n\n");
    dirrec off{};
    ASSERT_EQ(getdirrec(CONF_OFFLINE, 0, &off), 0);
    EXPECT_EQ(applymarks(off, "", CONF_OFFLINE, 0, true), 0);
    // The empty file left by the first run does not block the way back, whereas a file with
    // contents does, as ACopyOntoAFileAlreadyInTheTargetIsRefused shows.
    EXPECT_EQ(readfile("C:\\DL1\\CHARLIE.ZIP"), "data of CHARLIE.ZIP");
    EXPECT_FALSE(exists("C:\\OFF\\CHARLIE.ZIP"));
    // The returning entry is added at the end, after TRAIL; the OFF-LINE entry is not replaced, so
    // CHARLIE is now listed twice.
    EXPECT_EQ(readfile("C:\\LST\\DIR1"),
              crlf({HEAD, ALPHA, BRAVO, offline, CHARLIE2, DELTA, ECHO, TRAIL, CHARLIE}));
    EXPECT_EQ(readfile("changed.lst"), "== C:\\OFF\\CHARLIE.ZIP to C:\\DL1\\CHARLIE.ZIP " +
                                           stamp("C:\\DL1\\CHARLIE.ZIP") + "\r\n" + dir1queued());
}

TEST_F(Apply, EscOnTheFirstScreenChangesNothing) {
    markall();
    const auto before = snapshot();
    keys({headless::ESC});
    dirrec rec{};
    ASSERT_EQ(getdirrec(0, 1, &rec), 0);
    // Leaving before any work is done returns 0, not the -1 of a run that had changes to undo; the
    // caller can tell by keystate.
    EXPECT_EQ(applymarks(rec, "", 0, 1, false), 0);
    EXPECT_EQ(keystate, KS_ESC);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(exists("changed.lst"));
}

// Every way to abandon a run puts back the listings and the files it had changed.
struct abandoncase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    uint16_t conf, dir;               // target of DELTA, after CHARLIE moved to DIR 2
    std::vector<uint16_t> keysafter;  // keys after the first screen
    const char* message;              // shown when the run is abandoned
};

// Esc at the poll after DELTA's record: each poll before it reads one other key.
std::vector<uint16_t> escafterdelta() {
    // The five other keys are used up by HEAD, ALPHA, BRAVO, CHARLIE and CHARLIE2, one poll each,
    // so the sixth poll, after DELTA, reads Esc. Another record before DELTA would need another
    // key here.
    std::vector<uint16_t> codes(5, headless::charkey('x'));
    codes.push_back(headless::ESC);
    return codes;
}

class ApplyAbandon : public Apply, public ::testing::WithParamInterface<abandoncase> {};

// ALPHA and CHARLIE stand before DELTA, so when DELTA ends the run there is already a renamed
// file, a moved file and a longer DIR 2 listing to put back.
TEST_P(ApplyAbandon, PutsEverythingBack) {
    const abandoncase& c = GetParam();
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
    edit("ALPHA.ZIP", [](entryfields& e) { std::strcpy(e.name, "ALPHA2.ZIP"); });
    edit("DELTA.ZIP", [&](entryfields& e) { target(e, static_cast<uint8_t>(c.conf), c.dir); });
    const auto before = snapshot();
    EXPECT_EQ(apply('Y', c.keysafter), -1);
    EXPECT_EQ(snapshot(), before);
    // An empty message means the case has no text of its own to look for.
    if (c.message[0] != '\0') {
        EXPECT_TRUE(onscreen(c.message)) << c.message;
    }
    EXPECT_TRUE(onscreen("Move Back : C:\\DL1\\CHARLIE.ZIP from C:\\DL2\\CHARLIE.ZIP"));
    EXPECT_TRUE(onscreen("Restoring : C:\\LST\\DIR1 from backup"));
}

// Each case differs in DELTA's target DIR. For the shared backup name, C:\OTHER\DIR1 and
// C:\LST\DIR1 would both be saved as C:\BAK\DIR1.BAK; the second would overwrite the first, and an
// undo could not restore both.
INSTANTIATE_TEST_SUITE_P(
    Ways, ApplyAbandon,
    ::testing::Values(
        abandoncase{"IntoTheListingBeingProcessed",
                    0,
                    5,
                    {},
                    "Unchanged : unable to move description for DELTA.ZIP to Area 0, DIR 5"},
        abandoncase{"ContinueDeclined", 0, 4, {}, ""},
        abandoncase{"SharedBackupName",
                    0,
                    6,
                    {},
                    "Unchanged : C:\\OTHER\\DIR1 and C:\\LST\\DIR1 share one backup file"},
        abandoncase{"NewListingThenEscBetweenRecords", 0, 3, escafterdelta(), ""}),
    [](const ::testing::TestParamInfo<abandoncase>& info) { return std::string(info.param.name); });

TEST_F(Apply, TheFirstScreenAsksThreeQuestionsAndKeepsTheAnswers) {
    defrec.checkdupes = 1;
    defrec.colorize = 1;
    // One answer for each question, each ended by Enter; the lower-case "a" is stored as 'A'.
    type("a\nn\nn\n");
    processask("C:\\DL1\\");
    EXPECT_EQ(text(7, 5, 35), "Y)es, perform operation on files in");
    // The prompt fills columns 7 to 41 (35 characters), so the path follows after one blank, at
    // column 43.
    EXPECT_EQ(text(43, 5, 7), "C:\\DL1\\");
    EXPECT_EQ(text(7, 6, 64), "N)o,  modify text DIR listings only leaving physical files alone");
    EXPECT_EQ(text(7, 7, 60), "A)ll, perform operation on files found in ALL download paths");
    EXPECT_EQ(text(4, 9, 54), "Perform operation (Move/Rename/Delete) on marked files");
    EXPECT_EQ(text(23, 22, 31), " press ESC to abort processing ");
    EXPECT_EQ(performans, 'A');
    EXPECT_EQ(dupcheckflag, 0);
    EXPECT_EQ(defrec.colorize, 0);
    EXPECT_EQ(defrec.checkdupes, 1);  // the run's flag, not the defaults

    // Enter alone accepts each default. The duplicate check comes back as 1 because the earlier
    // "n" left defrec.checkdupes unchanged.
    type("\n\n\n");
    processask("");
    EXPECT_EQ(text(7, 5, 48), "----- no subdirectory attached to this DIR file ");
    EXPECT_EQ(performans, 'Y');  // from the defaults
    EXPECT_EQ(dupcheckflag, 1);
}

// A refused copy must protect the file already there, and it also keeps the description out of DIR
// 2, so the listing does not describe a different file under CHARLIE's name.
TEST_F(Apply, ACopyOntoAFileAlreadyInTheTargetIsRefused) {
    writefile("C:\\DL2\\CHARLIE.ZIP", "another file");
    edit("CHARLIE.ZIP", [](entryfields& e) {
        e.mark = MARK_COPY;
        target(e, 0, 2);
    });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_EQ(readfile("C:\\DL2\\CHARLIE.ZIP"), "another file");
    EXPECT_TRUE(onscreen("Unchanged : unable to move/copy FILE CHARLIE.ZIP to Area 0, DIR 2"));
    EXPECT_TRUE(onscreen("Reason    : another file of that name is at C:\\DL2\\CHARLIE.ZIP"));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO}));
}
