/*
 * Checks that undolast takes back what the last apply did. A test edits entries in the store,
 * applies the marks, which moves files and writes changed.lst and the backups, then undoes the run
 * and compares the board with a snapshot taken earlier. Some tests write changed.lst or a backup
 * by hand between the two steps, to see which records the undo believes. A \"=+\" line names a
 * source and its copy, optionally with a stamp; the other lines name listings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "apply_board.h"

class Undo : public ApplyBoard {
  protected:
    // A run that moved CHARLIE to DIR 2 and deleted ALPHA.
    void moveanddelete() {
        // A target without a mark makes the entry a move; the copies in the tests below set
        // MARK_COPY as well.
        edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
        edit("ALPHA.ZIP", [](entryfields& e) { e.mark = MARK_DELETE; });
        // A failed ASSERT leaves this helper alone; the test that called it goes on.
        ASSERT_EQ(apply('Y'), 0);
        ASSERT_FALSE(exists("C:\\DL1\\CHARLIE.ZIP"));
    }
};

TEST_F(Undo, AfterAMoveAndADeleteEverythingButTheDeletedFileIsBack) {
    auto before = snapshot();
    moveanddelete();
    undo('Y');
    // Deleting keeps no copy of the file, so it is taken out of the expected state. Its entry in
    // the DIR1 listing does return, from the backup.
    before.erase(linuxpath("C:\\DL1\\ALPHA.ZIP"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(onscreen("Move Back : C:\\DL1\\CHARLIE.ZIP from C:\\DL2\\CHARLIE.ZIP"));
    EXPECT_TRUE(onscreen("Restoring : C:\\LST\\DIR2 from backup"));
}

TEST_F(Undo, AfterACopyTheCopyGoesAndTheSourceStays) {
    const auto before = snapshot();
    edit("CHARLIE.ZIP", [](entryfields& e) {
        e.mark = MARK_COPY;
        target(e, 0, 2);
    });
    ASSERT_EQ(apply('Y'), 0);
    ASSERT_TRUE(exists("C:\\DL2\\CHARLIE.ZIP"));
    undo('Y');
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(
        onscreen("Removed   : C:\\DL2\\CHARLIE.ZIP - copy remains at C:\\DL1\\CHARLIE.ZIP"));
}

TEST_F(Undo, ARenameThenAMoveReturnsUnderTheOldNameToTheOldDirectory) {
    const auto before = snapshot();
    // The new name and the new directory go into one edit, so the undo has to reverse both for the
    // same file.
    edit("DELTA.ZIP", [](entryfields& e) {
        std::strcpy(e.name, "DELTA2.ZIP");
        target(e, 0, 2);
    });
    ASSERT_EQ(apply('Y'), 0);
    undo('Y');
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Undo, TwiceIsTheSameAsOnce) {
    moveanddelete();
    undo('Y');
    const auto once = snapshot();
    // Read after the first undo: the second one must leave the work list as it finds it, besides
    // changing no file.
    const std::string worklist = readfile("changed.lst");
    undo('Y');
    EXPECT_EQ(snapshot(), once);
    EXPECT_EQ(readfile("changed.lst"), worklist);
}

TEST_F(Undo, AnsweredNoOrEscChangesNothing) {
    moveanddelete();
    const auto after = snapshot();
    undo('N');
    EXPECT_EQ(snapshot(), after);
    // Esc is queued directly and undolast called without the helper, which stands for an answered
    // question.
    keys({headless::ESC});
    undolast();
    EXPECT_EQ(snapshot(), after);
    EXPECT_FALSE(onscreen("Restoring files from backup"));
}

TEST_F(Undo, OnlyBackupsTheLastCommandMadeAreRestoredAndBrokenLinesAreSkipped) {
    // Left over from an earlier run: restoring them would lose the current listings.
    writefile("C:\\BAK\\DIR1.BAK", "stale\r\n");
    writefile("C:\\BAK\\DIR2.BAK", "stale\r\n");
    // A copy recorded by an older run, without a stamp: still the same bytes as its source.
    writefile("C:\\DL1\\COPY.ZIP", "copied");
    writefile("C:\\DL2\\COPY.ZIP", "copied");
    // Both listings carry *nb*, so the stale backups must not be used. The first \"=+\" line names
    // no target and is reported as skipped, yet the line after it is still carried out.
    writefile("changed.lst",
              "C:\\LST\\DIR1 *nb* 0\r\nC:\\LST\\DIR2  *nc* *nb* 1\r\n"
              "=+ C:\\DL1\\NOWHERE.ZIP\r\n=+ C:\\DL1\\COPY.ZIP to C:\\DL2\\COPY.ZIP\r\n");
    const std::string dir1 = readfile("C:\\LST\\DIR1");
    const std::string dir2 = readfile("C:\\LST\\DIR2");
    undo('Y');
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), dir1);
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), dir2);
    EXPECT_FALSE(exists("C:\\DL2\\COPY.ZIP"));
    EXPECT_TRUE(onscreen("Skipped   : =+ C:\\DL1\\NOWHERE.ZIP"));
}

TEST_F(Undo, AFileSentOffLineReplacesTheZeroByteFileItLeft) {
    defrec.zerobyte = 1;
    const auto before = snapshot();
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, CONF_OFFLINE, 0); });
    ASSERT_EQ(apply('Y'), 0);
    // The move off-line leaves an empty file under the old name. The undo must put the real one
    // over it without treating it as a conflict.
    ASSERT_EQ(readfile("C:\\DL1\\CHARLIE.ZIP"), "");
    undo('Y');
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(onscreen("File already exists!"));
}

// A message too wide for the area loses the middle of its paths, never their file names.
TEST_F(Undo, LongPathsInAMessageAreShortenedInTheMiddle) {
    const std::string source = "C:\\FILES\\UTILSARC\\ARCHIVES\\COPYME.ZIP";
    const std::string copy = "C:\\FILES\\DOWNLOAD\\NEWFILES\\COPYME.ZIP";
    writefile(source, "copied");
    writefile(copy, "copied");
    // Written out in full the message would take 12 + 37 + 19 + 37 = 105 characters, more than the
    // 80 columns of a row.
    writefile("changed.lst", "=+ " + source + " to " + copy + "\r\n");
    undo('Y');
    EXPECT_FALSE(exists(copy));
    bool shown = false;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        const std::string line = row(r);
        const size_t lead = line.find("Removed   : C:\\");
        const size_t middle = line.find(" - copy remains at C:\\");
        // Rows without both parts of the message are passed over, so shown is needed to fail the
        // test when no row has it.
        if (lead == std::string::npos || middle == std::string::npos) continue;
        shown = true;
        // \" - copy remains at \" is 19 characters long, so the search starts at the second path
        // and stops at the blank behind it. The 11 characters before either end are the backslash
        // and COPYME.ZIP.
        const size_t end = line.find(' ', middle + 19);
        EXPECT_EQ(line.substr(middle - 11, 11), "\\COPYME.ZIP") << line;
        EXPECT_EQ(line.substr(end - 11, 11), "\\COPYME.ZIP") << line;
        EXPECT_NE(line.find("..."), std::string::npos) << line;
    }
    EXPECT_TRUE(shown);
}

// The undo removes a file only while it is the copy the run made; any other file a
// record names is reported and left.
TEST_F(Undo, OnlyTheCopyTheRunMadeIsRemoved) {
    struct copycase {
        const char* name;
        std::function<void()> after;  // from a run that copied CHARLIE to DIR 2
        const char* kept;             // the file that stays
        const char* message;
    };
    // Three records carry or are given a stamp and one has none. A target that does not match its
    // stamp is kept, and so is one that differs from its source or whose source is gone. The
    // changed source has the length of the original and differs in letter case alone, so a
    // comparison of sizes would miss it.
    const std::vector<copycase> cases = {
        {"RewrittenSince", [this] { writefile("C:\\DL2\\CHARLIE.ZIP", "another file"); },
         "C:\\DL2\\CHARLIE.ZIP", "Unchanged : C:\\DL2\\CHARLIE.ZIP is not the file the run left"},
        {"SourceChangedSince", [this] { writefile("C:\\DL1\\CHARLIE.ZIP", "data of charlie.zip"); },
         "C:\\DL2\\CHARLIE.ZIP",
         "Unchanged : C:\\DL2\\CHARLIE.ZIP is not a copy of C:\\DL1\\CHARLIE.ZIP"},
        {"ARecordNamingTheHostFile",
         [this] {
             // The stamp is that of ALPHA.ZIP, so it cannot vouch for the file named as the copy.
             writefile("changed.lst", "=+ C:\\DL1\\ALPHA.ZIP to C:\\TOLVANE\\TOLVANE.DAT " +
                                          stamp("C:\\DL1\\ALPHA.ZIP") + "\r\n");
         },
         "C:\\TOLVANE\\tolvane.dat", "Unchanged : C:\\TOLVANE\\TOLVANE.DAT is not the file"},
        {"AnOlderRecordWhoseSourceIsGone",
         [this] { writefile("changed.lst", "=+ C:\\DL1\\GONE.ZIP to C:\\DL2\\OTHER.ZIP\r\n"); },
         "C:\\DL2\\OTHER.ZIP", "Unchanged : C:\\DL2\\OTHER.ZIP is not a copy of C:\\DL1\\GONE.ZIP"},
    };
    for (const copycase& c : cases) {
        SCOPED_TRACE(c.name);
        // The store still holds the records of the previous case; it is released before load()
        // fills it again.
        if (virtopen()) virtfree(reccount);
        load();
        edit("CHARLIE.ZIP", [](entryfields& e) {
            e.mark = MARK_COPY;
            target(e, 0, 2);
        });
        ASSERT_EQ(apply('Y'), 0);
        c.after();
        // Taken after the case has made its change, because that content is what must survive the
        // undo.
        const std::string kept = readfile(c.kept);
        undo('Y');
        EXPECT_TRUE(exists(c.kept));
        EXPECT_EQ(readfile(c.kept), kept);
        EXPECT_TRUE(onscreen(c.message)) << c.message;
        // Puts the copy, the source and the DIR1 listing back to their starting state, so the next
        // case can copy CHARLIE again.
        std::filesystem::remove(linuxpath("C:\\DL2\\CHARLIE.ZIP"));
        writefile("C:\\DL1\\CHARLIE.ZIP", "data of CHARLIE.ZIP");
        writefile("C:\\LST\\DIR1",
                  crlf({HEAD, ALPHA, BRAVO, CHARLIE, CHARLIE2, DELTA, ECHO, TRAIL}));
    }
}

// A listing comes back only from the backup the run made: a NAME.BAK written since (by
// hand, by another program) is not copied over it.
TEST_F(Undo, AListingWhoseBackupWasReplacedSinceIsLeft) {
    moveanddelete();
    // The listing as the run left it, with CHARLIE moved in; this is what must remain when the
    // backup is turned down.
    const std::string dir2 = readfile("C:\\LST\\DIR2");
    // Of the same size: only its bytes tell.
    std::string other = readfile("C:\\BAK\\DIR2.BAK");
    other[0] = 'f';
    writefile("C:\\BAK\\DIR2.BAK", other);
    undo('Y');
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), dir2);
    EXPECT_TRUE(onscreen("Unchanged : C:\\LST\\DIR2, its backup is not the one the run made"));
    // One backup that is turned down does not stop the others from being restored.
    EXPECT_TRUE(onscreen("Restoring : C:\\LST\\DIR1 from backup"));
}
