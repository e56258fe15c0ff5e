// What the apply step leaves on disk and in the work list when it is abandoned, and what
// its records let the undo put back.
#include <gtest/gtest.h>

#include "apply_board.h"
#include "listing/listingdate.h"
#include "maint/deletequeued.h"
#include "platform/console.h"
#include "platform/dos_names.h"

class ApplyRecords : public ApplyBoard {
  protected:
    // ALPHA deleted, BRAVO removed (0-byte file), ECHO re-dated.
    void markdisk() {
        defrec.zerobyte = 1;
        edit("ALPHA.ZIP", [](entryfields& e) { e.mark = MARK_DELETE; });
        edit("BRAVO.ZIP", [](entryfields& e) {
            e.mark = MARK_REMOVE;
            e.date = DATE_DELETED;
        });
        edit("ECHO.ZIP", [](entryfields& e) { e.date = packdate("12-25-95"); });
    }

    // The subdirectory field of DIR `dir` of conference 0 rewritten, as a hand-made
    // DIR.LST may hold it.
    void setsubdir(int dir, const std::string& subdir) const {
        std::fstream dirlst(linuxpath("C:\\TOLVANE\\DIR0.LST"),
                            std::ios::in | std::ios::out | std::ios::binary);
        dirlst.seekp((dir - 1) * DIRLST_RECSIZE + 30);
        dirlst << pad(subdir, 30);
    }

    // Every file of the board with its DOS date and time, by Linux path.
    std::map<std::string, std::string> dated() const {
        std::map<std::string, std::string> files = snapshot();
        for (auto& [path, bytes] : files) {
            std::string dospath;
            EXPECT_EQ(dosfromlinux(path.c_str(), dospath), 0) << path;
            bytes += " @ " + stamp(dospath);
        }
        return files;
    }
};

// "leave files as they were": Esc at a pause, a declined question or any other abandon
// deletes nothing, leaves no 0-byte file and puts the date back; the run then ends on the
// closing pause, with a line telling what happened.
TEST_F(ApplyRecords, AnAbandonedRunLeavesEveryFileAsItWas) {
    for (const char answer : {'A', 'Y'}) {
        SCOPED_TRACE(answer);
        defrec.deletetagged = answer;
        markdisk();
        const auto before = dated();
        // Esc at the poll after ECHO's record: each poll before it reads one other key.
        std::vector<uint16_t> after(6, headless::charkey('x'));
        after.push_back(headless::ESC);
        after.push_back(headless::charkey('z'));
        EXPECT_EQ(apply('Y', after), -1);
        EXPECT_EQ(dated(), before);
        EXPECT_FALSE(onscreen("Deleted   : C:\\DL1\\ALPHA.ZIP"));
        EXPECT_TRUE(onscreen("Date Back : C:\\DL1\\ECHO.ZIP to "));
        EXPECT_TRUE(onscreen("Abandoned : put back 1 listing and 1 file as they were"));
        EXPECT_FALSE(bioskeyavail()) << "no closing pause";
        virtfree(reccount);
        load();
    }
}

TEST_F(ApplyRecords, TheUndoPutsADateBackWhileTheFileIsAsTheRunLeftIt) {
    const std::string before = stamp("C:\\DL1\\ECHO.ZIP");
    edit("ECHO.ZIP", [](entryfields& e) { e.date = packdate("12-25-95"); });
    ASSERT_EQ(apply('Y'), 0);
    ASSERT_NE(stamp("C:\\DL1\\ECHO.ZIP"), before);
    undo('Y');
    EXPECT_EQ(stamp("C:\\DL1\\ECHO.ZIP"), before);

    // Written to since: its date is its own now.
    ASSERT_EQ(apply('Y'), 0);
    writefile("C:\\DL1\\ECHO.ZIP", "written since");
    const std::string since = stamp("C:\\DL1\\ECHO.ZIP");
    undo('Y');
    EXPECT_EQ(stamp("C:\\DL1\\ECHO.ZIP"), since);
    EXPECT_TRUE(onscreen("Unchanged : C:\\DL1\\ECHO.ZIP is not the file the run left"));
}

// The listing a move created goes again, after the run and after an abandoned run.
TEST_F(ApplyRecords, AListingTheRunCreatedIsRemovedByTheUndo) {
    const auto before = snapshot();
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 3); });
    ASSERT_EQ(apply('Y'), 0);
    ASSERT_TRUE(exists("C:\\LST\\NEW"));
    undo('Y');
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(onscreen("Removed   : C:\\LST\\NEW, a listing the run made"));

    // Created and closed (DELTA's move opens DIR 2), then the run is abandoned.
    virtfree(reccount);
    load();
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 3); });
    edit("DELTA.ZIP", [](entryfields& e) { target(e, 0, 2); });
    edit("ECHO.ZIP", [](entryfields& e) { target(e, 0, 4); });  // continue? Esc
    EXPECT_EQ(apply('Y'), -1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(onscreen("Removed   : C:\\LST\\NEW, a listing the run made"));
}

TEST_F(ApplyRecords, AMoveToADirWithoutSubdirectoryRecordsTheFullPath) {
    edit("DELTA.ZIP", [](entryfields& e) { target(e, 0, 4); });
    // The polls after the five records before DELTA's read a key each.
    std::vector<uint16_t> after(5, headless::charkey('x'));
    after.insert(after.end(), {headless::charkey('Y'), headless::ENTER});
    EXPECT_EQ(apply('Y', after), 0);
    EXPECT_EQ(readfile("C:\\TOLVANE\\DELTA.ZIP"), "data of DELTA.ZIP");
    EXPECT_EQ(readfile("changed.lst"),
              dir1queued() + "== C:\\DL1\\DELTA.ZIP to C:\\TOLVANE\\DELTA.ZIP " +
                  stamp("C:\\TOLVANE\\DELTA.ZIP") + "\r\n=n C:\\LST\\NOSUB " +
                  stamp("C:\\LST\\NOSUB") + "\r\n");
}

// A subdirectory typed without its final backslash is still the folder the file goes to,
// and the one the undo brings it back from.
TEST_F(ApplyRecords, AMoveToASubdirectoryWithoutBackslashLandsInIt) {
    setsubdir(2, "C:\\DL2");
    edit("ECHO.ZIP", [](entryfields& e) { target(e, 0, 2); });
    ASSERT_EQ(apply('Y'), 0);
    EXPECT_EQ(readfile("C:\\DL2\\ECHO.ZIP"), "data of ECHO.ZIP");
    EXPECT_FALSE(exists("C:\\DL2ECHO.ZIP"));
    EXPECT_NE(readfile("changed.lst")
                  .find("== C:\\DL1\\ECHO.ZIP to C:\\DL2\\ECHO.ZIP " + stamp("C:\\DL2\\ECHO.ZIP") +
                        "\r\n"),
              std::string::npos);
    undo('Y');
    EXPECT_EQ(readfile("C:\\DL1\\ECHO.ZIP"), "data of ECHO.ZIP");
    EXPECT_FALSE(exists("C:\\DL2\\ECHO.ZIP"));
}

// Other software of the board names files by their Linux spelling: a move, a copy and
// the undo keep it; a rename gives the new name as DOS writes it.
TEST_F(ApplyRecords, MovesCopiesAndTheUndoKeepTheLinuxSpelling) {
    const std::string dl1 = linuxpath("C:\\DL1\\");
    const std::string dl2 = linuxpath("C:\\DL2\\");
    for (const char* name : {"alpha.zip", "bravo.zip", "charlie.zip", "Delta.zip", "echo.zip"})
        std::filesystem::rename(dl1 + dosuppername(name), dl1 + name);
    defrec.zerobyte = 1;  // the 0-byte files left in their places too
    edit("ALPHA.ZIP", [](entryfields& e) { target(e, CONF_OFFLINE, 0); });
    edit("BRAVO.ZIP", [](entryfields& e) {
        e.mark = MARK_REMOVE;
        e.date = DATE_DELETED;
    });
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
    edit("DELTA.ZIP", [](entryfields& e) {
        e.mark = MARK_COPY;
        target(e, 0, 2);
    });
    edit("ECHO.ZIP", [](entryfields& e) { std::strcpy(e.name, "ECHO2.ZIP"); });
    ASSERT_EQ(apply('Y'), 0);
    EXPECT_TRUE(std::filesystem::exists(linuxpath("C:\\OFF\\alpha.zip")));
    EXPECT_EQ(std::filesystem::file_size(dl1 + "alpha.zip"), 0u);
    EXPECT_EQ(std::filesystem::file_size(dl1 + "bravo.zip"), 0u);
    EXPECT_TRUE(std::filesystem::exists(dl2 + "charlie.zip"));
    EXPECT_TRUE(std::filesystem::exists(dl2 + "Delta.zip"));
    EXPECT_TRUE(std::filesystem::exists(dl1 + "Delta.zip"));
    EXPECT_TRUE(std::filesystem::exists(dl1 + "ECHO2.ZIP"));
    undo('Y');
    EXPECT_EQ(std::filesystem::file_size(dl1 + "alpha.zip"), 17u);
    EXPECT_TRUE(std::filesystem::exists(dl1 + "charlie.zip"));
    EXPECT_TRUE(std::filesystem::exists(dl1 + "echo.zip"));
    EXPECT_FALSE(std::filesystem::exists(dl2 + "Delta.zip"));
}

// Entry names are no paths: "..\LST\DIR2" deleted would be DIR 2's listing, "..\V1.TXT"
// renamed a file outside the DIR.
TEST_F(ApplyRecords, ANameThatIsNoPlainDosNameGetsNoDiskOperation) {
    writefile("C:\\V1.TXT", "outside");
    const std::string pathlike = entryline("..\\LST\\DIR2", 5, "01-02-91", "A listing");
    const std::string outside = entryline("..\\V1.TXT", 7, "01-02-91", "Outside");
    writefile("C:\\LST\\DIR1", crlf({HEAD, pathlike, outside, ECHO, TRAIL}));
    virtfree(reccount);
    load();
    edit("..\\LST\\DIR2", [](entryfields& e) { e.mark = MARK_DELETE; });
    edit("..\\V1.TXT", [](entryfields& e) {
        std::strcpy(e.name, "V2.TXT");
        target(e, 0, 2);
    });
    edit("ECHO.ZIP", [](entryfields& e) { std::strcpy(e.name, "..\\E.ZIP"); });
    const auto before = snapshot();
    EXPECT_EQ(apply('Y'), 0);
    for (const char* name : {"..\\LST\\DIR2", "..\\V1.TXT", "..\\E.ZIP"}) {
        const std::string message = std::string("Unchanged : ") + name + " is not a DOS file name";
        EXPECT_TRUE(onscreen(message)) << message;
    }
    auto after = snapshot();
    after.erase(linuxpath("C:\\LST\\DIR1"));
    auto unchanged = before;
    unchanged.erase(linuxpath("C:\\LST\\DIR1"));
    EXPECT_EQ(after, unchanged);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), crlf({HEAD, pathlike, outside, ECHO, TRAIL}));
    EXPECT_EQ(readfile("changed.lst"), dir1queued());
}

// DIR 2's files on drive D:, so that a move there copies and then deletes; a read-only
// file cannot be deleted. What happened is told, in the apply step and in the undo.
class ApplyToOtherDrive : public ApplyRecords {
  protected:
    void SetUp() override {
        ApplyRecords::SetUp();
        std::filesystem::create_directories(root + "/DDRV");
        setenv("TLVDRIVE_D", (root + "/DDRV").c_str(), 1);
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
        setsubdir(2, "D:\\");
    }

    void TearDown() override {
        unsetenv("TLVDRIVE_D");
        ApplyRecords::TearDown();
    }

    void readonly(const std::string& dospath) const {
        std::filesystem::permissions(linuxpath(dospath), std::filesystem::perms::owner_read);
    }
};

TEST_F(ApplyToOtherDrive, AMoveWhoseSourceStaysIsTheCopyItIs) {
    readonly("C:\\DL1\\CHARLIE.ZIP");
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
    EXPECT_EQ(apply('Y'), 0);
    EXPECT_TRUE(onscreen("Copied, but the original could not be removed: C:\\DL1\\CHARLIE.ZIP"));
    EXPECT_FALSE(onscreen("Moved File: CHARLIE.ZIP"));
    EXPECT_TRUE(onscreen("Copied Fil: CHARLIE.ZIP  to Area 0, DIR 2"));
    EXPECT_EQ(readfile("C:\\DL1\\CHARLIE.ZIP"), "data of CHARLIE.ZIP");
    EXPECT_EQ(readfile("C:\\DDRV\\CHARLIE.ZIP"), "data of CHARLIE.ZIP");
    // Listed where it is: in both DIRs.
    EXPECT_EQ(readfile("C:\\LST\\DIR1"),
              crlf({HEAD, ALPHA, BRAVO, CHARLIE, CHARLIE2, DELTA, ECHO, TRAIL}));
    EXPECT_EQ(readfile("C:\\LST\\DIR2"), crlf({HEAD, OLDTWO, CHARLIE, CHARLIE2}));
    EXPECT_EQ(readfile("changed.lst"), dir1queued() +
                                           "=+ C:\\DL1\\CHARLIE.ZIP to D:\\CHARLIE.ZIP " +
                                           stamp("D:\\CHARLIE.ZIP") + "\r\n" + dir2queued());

    // The copy cannot go either: the undo says so.
    readonly("C:\\DDRV\\CHARLIE.ZIP");
    undo('Y');
    EXPECT_TRUE(onscreen("Unchanged : unable to delete D:\\CHARLIE.ZIP"));
    EXPECT_FALSE(onscreen("Removed   : D:\\CHARLIE.ZIP"));
    EXPECT_TRUE(exists("C:\\DDRV\\CHARLIE.ZIP"));
}

TEST_F(ApplyToOtherDrive, AMoveBackWhoseSourceStaysIsToldSo) {
    edit("CHARLIE.ZIP", [](entryfields& e) { target(e, 0, 2); });
    ASSERT_EQ(apply('Y'), 0);
    ASSERT_FALSE(exists("C:\\DL1\\CHARLIE.ZIP"));
    readonly("C:\\DDRV\\CHARLIE.ZIP");
    undo('Y');
    EXPECT_EQ(readfile("C:\\DL1\\CHARLIE.ZIP"), "data of CHARLIE.ZIP");
    EXPECT_TRUE(onscreen("Copied, but the original could not be removed: D:\\CHARLIE.ZIP"));
}

// Every reader takes a line of the work list whole: the rest of a long record, read as
// a line of its own, would be a deletion record here.
TEST_F(ApplyRecords, TheRestOfALongRecordIsNoDeletionRecord) {
    writefile("changed.lst", "=x " + std::string(252, 'A') + "-- C:\\DL1\\ALPHA.ZIP\r\n");
    deletequeued();
    EXPECT_EQ(readfile("C:\\DL1\\ALPHA.ZIP"), "data of ALPHA.ZIP");
}

struct overwritten {
    const char* deleted;  // the entry deleted or removed
    const char* renamed;  // the entry renamed onto the other's name
    uint8_t mark;
};

// A file renamed onto a name whose entry goes is not that entry's file: it stays, under
// its new name, and the undo can give it its old name back. The deletion is queued before
// the rename (ALPHA first) or after it (BRAVO's turn comes after ALPHA's rename).
TEST_F(ApplyRecords, AFileRenamedOntoANameQueuedForDeletionStays) {
    const overwritten cases[] = {
        {"ALPHA.ZIP", "BRAVO.ZIP", MARK_DELETE},
        {"ALPHA.ZIP", "BRAVO.ZIP", MARK_REMOVE},
        {"BRAVO.ZIP", "ALPHA.ZIP", MARK_DELETE},
        {"BRAVO.ZIP", "ALPHA.ZIP", MARK_REMOVE},
    };
    for (const overwritten& c : cases) {
        SCOPED_TRACE(std::string(c.renamed) + " onto " + c.deleted +
                     (c.mark == MARK_DELETE ? " deleted" : " removed"));
        const uint8_t mark = c.mark;
        edit(c.deleted, [mark](entryfields& e) {
            e.mark = mark;
            if (mark == MARK_REMOVE) e.date = DATE_DELETED;
        });
        const char* onto = c.deleted;
        edit(c.renamed, [onto](entryfields& e) { std::strcpy(e.name, onto); });
        // A poll after each record before the renamed one reads a key; then "Overwrite".
        std::vector<uint16_t> after(static_cast<size_t>(indexof(c.renamed)),
                                    headless::charkey('x'));
        after.insert(after.end(), {headless::charkey('Y'), headless::ENTER});
        ASSERT_EQ(apply('Y', after), 0);
        const std::string newpath = std::string("C:\\DL1\\") + c.deleted;
        const std::string oldpath = std::string("C:\\DL1\\") + c.renamed;
        const std::string data = std::string("data of ") + c.renamed;
        EXPECT_EQ(readfile(newpath), data);
        EXPECT_FALSE(exists(oldpath));
        EXPECT_TRUE(onscreen("Unchanged : " + newpath + " is not the file that was listed"));
        undo('Y');
        EXPECT_EQ(readfile(oldpath), data);
        // The undo put the listing back; the file the rename replaced is made again.
        writefile(newpath, std::string("data of ") + c.deleted);
        virtfree(reccount);
        load();
    }
}

struct queuedcase {
    const char* kind;   // "-- " or "-+ "
    const char* name;   // in C:\DL1
    std::string stamp;  // empty: a record of an older run
    const char* left;   // what the file holds afterwards; null when it is gone
    const char* lead;   // the line told: lead, path, tail
    const char* tail;
};

// A deletion goes only to the file that was listed: one changed since is left and the
// reason told. An older run's record, without the stamp, deletes as it always did.
TEST_F(ApplyRecords, ADeletionGoesOnlyToTheFileThatWasListed) {
    defrec.zerobyte = 1;
    const std::string other = "3 0021 0000";
    const char* const changed = " is not the file that was listed";
    const queuedcase cases[] = {
        {"-- ", "ALPHA.ZIP", stamp("C:\\DL1\\ALPHA.ZIP"), nullptr, "Deleted   : ", ""},
        {"-- ", "BRAVO.ZIP", other, "data of BRAVO.ZIP", "Unchanged : ", changed},
        {"-+ ", "CHARLIE.ZIP", other, "data of CHARLIE.ZIP", "Unchanged : ", changed},
        {"-- ", "DELTA.ZIP", "", nullptr, "Deleted   : ", ""},
        {"-+ ", "ECHO.ZIP", "", "", "Removed   : ", " and left a 0-byte file"},
    };
    std::string records;
    for (const queuedcase& c : cases)
        records += c.kind + std::string("C:\\DL1\\") + c.name +
                   (c.stamp.empty() ? "" : " " + c.stamp) + "\r\n";
    writefile("changed.lst", records);
    deletequeued();
    for (const queuedcase& c : cases) {
        const std::string path = std::string("C:\\DL1\\") + c.name;
        SCOPED_TRACE(path);
        if (c.left == nullptr)
            EXPECT_FALSE(exists(path));
        else
            EXPECT_EQ(readfile(path), c.left);
        EXPECT_TRUE(onscreen(c.lead + path + c.tail));
    }
}
