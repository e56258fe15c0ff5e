#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "listops/fileslist.h"
#include "listopsboard.h"

namespace {

class FilesList : public ListopsBoard {
  protected:
    // Main Board: a listing with a Ctrl-Z in the middle (twice, by two DIRs), one without
    // a final CR LF, one that does not exist. Second: left out by listconfs. Third: its
    // own listing and, again, the Main Board's listing without the CR LF.
    void SetUp() override {
        ListopsBoard::SetUp();
        const boardconf main{"Main Board",
                             {{"C:\\LST\\A", "", "A", 1},
                              {"C:\\LST\\B", "", "B", 2},
                              {"C:\\LST\\A", "", "A again", 1},
                              {"C:\\LST\\MISSING", "", "none", 0}},
                             {}};
        const boardconf second{"Second", {{"C:\\LST\\X", "", "X", 0}}, {}};
        const boardconf third{
            "Third", {{"C:\\LST\\C", "", "C", 4}, {"C:\\LST\\B", "", "B", 2}}, {}};
        writeboard({main, second, third});
        writefile("C:\\LST\\A",
                  "A1\r\nA2\r\n\x1A"
                  "AFTER CTRL-Z\r\n");
        writefile("C:\\LST\\B", "B1\r\nB2");
        writefile("C:\\LST\\X", "X1\r\n");
        writefile("C:\\LST\\C", "C1\r\n");
        std::strcpy(defrec.listconfs, "X Y   ");
        batchmode = 1;
        defrec.nonstop = 1;
    }
};

TEST_F(FilesList, ConcatenatesEachChosenListingOnceUpToItsCtrlZ) {
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.LST"), "A1\r\nA2\r\nB1\r\nB2C1\r\n");
    EXPECT_EQ(readfile("changed.lst"),
              "C:\\LST\\A *nb* 1\r\nC:\\LST\\B *nb* 2\r\nC:\\LST\\MISSING *nb* 0\r\n"
              "C:\\LST\\C *nb* 4\r\n");
    EXPECT_STREQ(defrec.listconfs, "X Y");
    EXPECT_TRUE(onscreen("Third"));
    EXPECT_TRUE(onscreen("C:\\LST\\MISSING"));
    EXPECT_FALSE(onscreen("Second"));
}

// A listing path that names a directory is skipped as a missing one; one that is there
// but cannot be read as a file (a FIFO) is reported, and the list keeps what it had.
TEST_F(FilesList, ADirectoryIsSkippedAndAnUnreadableListingReported) {
    std::filesystem::remove(linuxpath("C:\\LST\\B"));
    makedir("C:\\LST\\B");
    std::filesystem::remove(linuxpath("C:\\LST\\C"));
    ASSERT_EQ(mkfifo(linuxpath("C:\\LST\\C").c_str(), 0644), 0);
    headlesskeys(std::vector<uint16_t>(20, headless::charkey('x')));
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.LST"), "A1\r\nA2\r\n");
    EXPECT_NE(tap().find("Access denied"), std::string::npos) << "the FIFO's open is reported";
}

TEST_F(FilesList, NothingChosenWritesNothing) {
    writefile("TLVFILES.LST", "old list\r\n");
    std::strcpy(defrec.listconfs, "    ");
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.LST"), "old list\r\n");
    EXPECT_FALSE(exists("changed.lst"));
    EXPECT_TRUE(onscreen("Error!  I have no work to do!"));
}

TEST_F(FilesList, TheOperatorMustAnswerYes) {
    batchmode = 0;
    type("N\r");
    fileslist();
    EXPECT_FALSE(exists("TLVFILES.LST"));
    type("Y\r");
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.LST"), "A1\r\nA2\r\nB1\r\nB2C1\r\n");
}

TEST_F(FilesList, EscStopsAfterTheCurrentListing) {
    keys({headless::ESC});
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.LST"), "A1\r\nA2\r\n");
    EXPECT_EQ(readfile("changed.lst"), "C:\\LST\\A *nb* 1\r\n");
}

TEST_F(FilesList, ASkippedDirIsNotFollowedByAKeyboardPoll) {
    // Polled after A and B; the second DIR of A is skipped, so the Esc is read after the
    // missing listing, which is still recorded.
    keys({headless::charkey('x'), headless::charkey('x'), headless::ESC});
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.LST"), "A1\r\nA2\r\nB1\r\nB2");
    EXPECT_EQ(readfile("changed.lst"),
              "C:\\LST\\A *nb* 1\r\nC:\\LST\\B *nb* 2\r\nC:\\LST\\MISSING *nb* 0\r\n");
}

// From the menu: the count an earlier command left brings no pause before the first
// line, and the list ends with a pause after its last line.
TEST_F(FilesList, FromTheMenuItCountsItsOwnLinesAndEndsWithAPause) {
    batchmode = 0;
    defrec.nonstop = 0;
    outlines = 50;
    type("Y\r");
    keys({headless::charkey('x')});
    cleartap();
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.LST"), "A1\r\nA2\r\nB1\r\nB2C1\r\n");
    const std::string pause = "press any key to continue (ESC exits)";
    ASSERT_NE(tap().find(pause), std::string::npos);
    EXPECT_EQ(tap().find(pause), tap().rfind(pause)) << "one pause only";
    EXPECT_GT(tap().find(pause), tap().find("C:\\LST\\C")) << "after the last listing";
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(FilesList, AStopLeftByAnEarlierCommandDoesNotEmptyTheRun) {
    outabort = 1;
    fileslist();
    EXPECT_EQ(readfile("TLVFILES.LST"), "A1\r\nA2\r\nB1\r\nB2C1\r\n");
}

}  // namespace
