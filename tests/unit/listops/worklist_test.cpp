#include <cstring>
#include <filesystem>
#include <string>

#include "fileio/stream.h"
#include "listops/sortcolorize.h"
#include "listops/worklist.h"
#include "listopsboard.h"

namespace {

class WorkList : public ListopsBoard {
  protected:
    static constexpr fingerprint BACKUP{1234, 0x0123456789ABCDEF};  // what a NAME.BAK holds
};

TEST_F(WorkList, ListingRecordsAreFoundByTheirWholePath) {
    // Opened as the apply step may open it, without the index of worklistcreate: the
    // records are read back from the file.
    worklist = chkfopen("changed.lst", "w+t");
    ASSERT_NE(worklist, nullptr);
    const std::string longmove =
        "=+ C:\\DL\\" + std::string(70, 'A') + "\\FILE.ZIP to C:\\LST\\DIR9";
    streamprintf(worklist, "-- C:\\DL\\GONE.ZIP\n%s\n\n", longmove.c_str());
    EXPECT_EQ(queuelisting("C:\\LST\\DIR1", NOCOLOR_MARK, 2, BACKUP), 0);
    EXPECT_TRUE(inworklist("C:\\LST\\DIR1"));
    EXPECT_FALSE(inworklist("C:\\LST\\DIR"));
    EXPECT_FALSE(inworklist("C:\\LST\\DIR9")) << "the tail of a long move record is no path";
    EXPECT_FALSE(inworklist("C:\\DL\\GONE.ZIP"));
    EXPECT_TRUE(inworklist("c:\\lst\\Dir1")) << "one file, spelled another way";
    EXPECT_EQ(queuelisting("C:\\LST\\DIR2", "", 0, BACKUP), 0);  // still written at the end
    worklistclose();
    EXPECT_EQ(readfile("changed.lst"),
              "-- C:\\DL\\GONE.ZIP\r\n" + longmove +
                  "\r\n\r\nC:\\LST\\DIR1  *nc* *bk 1234 0123456789ABCDEF* 2\r\n"
                  "C:\\LST\\DIR2 *bk 1234 0123456789ABCDEF* 0\r\n");
}

TEST_F(WorkList, TheIndexOfACreatedWorkListIgnoresLetterCase) {
    ASSERT_EQ(worklistcreate(), 0);
    EXPECT_EQ(queuelisting("D:\\Lists\\big", "", 4, BACKUP), 0);
    EXPECT_TRUE(inworklist("D:\\LISTS\\BIG"));
    EXPECT_FALSE(inworklist("D:\\LISTS\\BIGG"));
    worklistclose();
}

// A backed-up listing's record is on disk at once, for the undo after a crash; records of
// listings without a backup may wait for it, and keep their order.
TEST_F(WorkList, ARecordOfABackupReachesTheDiskAtOnceWithThoseBefore) {
    ASSERT_EQ(worklistcreate(), 0);
    EXPECT_EQ(queueunsaved("C:\\LST\\DIR1", "", 1), 0);
    EXPECT_EQ(queueunsaved("C:\\LST\\DIR2", "", 2), 0);
    EXPECT_EQ(queuelisting("C:\\LST\\DIR3", "", 3, BACKUP), 0);
    const std::string first =
        "C:\\LST\\DIR1 *nb* 1\r\nC:\\LST\\DIR2 *nb* 2\r\n"
        "C:\\LST\\DIR3 *bk 1234 0123456789ABCDEF* 3\r\n";
    EXPECT_EQ(readfile("changed.lst"), first);
    EXPECT_EQ(queueunsaved("C:\\LST\\DIR4", "", 4), 0);
    EXPECT_TRUE(inworklist("C:\\LST\\DIR4"));
    worklistclose();
    EXPECT_EQ(readfile("changed.lst"), first + "C:\\LST\\DIR4 *nb* 4\r\n");
}

TEST_F(WorkList, ASortByteThatIsNoDigitIsQueuedAsNoSort) {
    // A DIR.LST written by another tool holds the character "3" (33h) as its sort byte.
    writeboard({{"Main Board", {{"C:\\LST\\DIR1", "C:\\DL\\", "Main files", '3'}}, {}}});
    const std::string listing = entryline("B.ZIP", 2, "01-01-90", "B") + "\r\n" +
                                entryline("A.ZIP", 1, "01-01-90", "A") + "\r\n";
    writefile("C:\\LST\\DIR1", listing);
    batchmode = 1;
    defrec.nonstop = 1;
    coloword = "SORT";
    sortcolorize();
    EXPECT_EQ(readfile("changed.lst"),
              "C:\\LST\\DIR1 " + backedup(backuppath("C:\\LST\\DIR1")) + "0\r\n");
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), listing);
    EXPECT_TRUE(exists("C:\\LST\\DIR1G")) << "colorized at the listing's own path";
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(linuxpath("C:\\LST")))
        ++files;
    EXPECT_EQ(files, 2u) << "nothing but the listing and its colorized copy";
}

// A backup directory that another program removed during the run is offered for creation
// again before the next listing's backup, as before the first one.
TEST_F(WorkList, ABackupDirectoryRemovedDuringTheRunIsOfferedAgain) {
    writefile("C:\\LST\\DIR1", "one\r\n");
    writefile("C:\\LST\\DIR2", "two\r\n");
    makedir("C:\\BAK");
    std::strcpy(defrec.backupdir, "C:\\BAK\\");
    ASSERT_EQ(worklistcreate(), 0);
    ASSERT_EQ(backuplisting("C:\\LST\\DIR1", 1, "Main files"), 0);
    std::filesystem::remove_all(linuxpath("C:\\BAK"));
    keys({headless::charkey('Y'), headless::ENTER});
    EXPECT_EQ(backuplisting("C:\\LST\\DIR2", 1, "Main files"), 0);
    EXPECT_NE(tap().find("does not exist, create it now"), std::string::npos);
    EXPECT_EQ(readfile("C:\\BAK\\DIR2.BAK"), "two\r\n");
    EXPECT_TRUE(inworklist("C:\\LST\\DIR2"));
    worklistclose();
}

// Every reader of the work list (the sort run, the duplicate check, the undo) takes a
// listing record's path the same way, whatever markers follow it.
TEST(WorkListRecord, ThePathOfEveryFormOfListingRecord) {
    const struct {
        const char* line;
        const char* path;
    } cases[] = {
        {"C:\\LST\\DIR1 1", "C:\\LST\\DIR1"},
        {"C:\\LST\\UP  *nc* 0", "C:\\LST\\UP"},
        {"C:\\LST\\DIR2 *nb* 3", "C:\\LST\\DIR2"},
        {"C:\\LST\\UP  *nc* *nb* 0", "C:\\LST\\UP"},
        {"C:\\LST\\DIR1 *bk 1234 0123456789ABCDEF* 1", "C:\\LST\\DIR1"},
        {"C:\\LST\\UP  *nc* *bk 1234 0123456789ABCDEF* 2", "C:\\LST\\UP"},
        {"-- C:\\DL\\GONE.ZIP", ""},
        {"-+ C:\\DL\\GONE.ZIP", ""},
        {"== C:\\DL\\A.ZIP to C:\\DL\\B.ZIP", ""},
        {"=+ C:\\DL\\A.ZIP to C:\\DL2\\A.ZIP", ""},
        {"NOBLANKATALL", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(recordpath(c.line), c.path) << c.line;
}

}  // namespace
