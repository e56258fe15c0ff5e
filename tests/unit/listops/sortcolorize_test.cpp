#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "listops/sortcolorize.h"
#include "listopsboard.h"

namespace {

const std::string HEAD = "Filename       Size      Date    Description of File Contents\r\n";
const std::string ZULU = entryline("ZULU.ZIP", 2, "01-01-90", "Zulu") + "\r\n";
const std::string ALPHA = entryline("ALPHA.ZIP", 1, "01-01-91", "Alpha") + "\r\n";

class SortColorize : public ListopsBoard {
  protected:
    // Main Board: DIR 1 and DIR 2 share one listing, DIR 3's listing is missing, and the
    // public upload listing follows. A second conference has one listing of its own.
    void SetUp() override {
        ListopsBoard::SetUp();
        boardconf main{"Main Board",
                       {{"C:\\LST\\DIR1", "C:\\DL\\ONE\\", "Main files", 1},
                        {"C:\\LST\\DIR1", "C:\\DL\\ONE\\", "Same listing", 1},
                        {"C:\\LST\\NONE", "C:\\DL\\ONE\\", "No listing", 1}},
                       {}};
        main.skipupload = false;
        main.pubuplist = "C:\\LST\\UPLOAD";
        main.pubupdir = "C:\\UP\\";
        main.pubupsort = 3;
        const boardconf second{
            "Second", {{"C:\\LST\\TWO", "C:\\DL\\TWO\\", "Second files", 0}}, {}};
        writeboard({main, second});
        for (const char* path : {"C:\\LST\\DIR1", "C:\\LST\\UPLOAD", "C:\\LST\\TWO"}) {
            writefile(path, HEAD + ZULU + ALPHA);
            agefile(path);
        }
        std::strcpy(defrec.backupdir, "C:\\BAK\\");
        batchmode = 1;
        defrec.nonstop = 1;
    }
};

TEST_F(SortColorize, SortQueuesEachListingOnceWithBackupAndColorizesAllButUploads) {
    makedir("C:\\BAK");
    coloword = "SORT";
    sortcolorize();
    EXPECT_EQ(readfile("changed.lst"), "C:\\LST\\DIR1 " + backedup("C:\\BAK\\DIR1.BAK") +
                                           "1\r\nC:\\LST\\UPLOAD  *nc* " +
                                           backedup("C:\\BAK\\UPLOAD.BAK") + "3\r\nC:\\LST\\TWO " +
                                           backedup("C:\\BAK\\TWO.BAK") + "0\r\n");
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), HEAD + ALPHA + ZULU);
    EXPECT_EQ(readfile("C:\\LST\\UPLOAD"), HEAD + ZULU + ALPHA);  // descending
    EXPECT_FALSE(isaged("C:\\LST\\UPLOAD"));
    EXPECT_TRUE(isaged("C:\\LST\\TWO")) << "order 0 is not sorted";
    for (const char* name : {"DIR1", "UPLOAD", "TWO"})
        EXPECT_EQ(readfile(std::string("C:\\BAK\\") + name + ".BAK"), HEAD + ZULU + ALPHA) << name;
    EXPECT_TRUE(exists("C:\\LST\\DIR1G"));
    EXPECT_TRUE(exists("C:\\LST\\TWOG"));
    EXPECT_FALSE(exists("C:\\LST\\UPLOADG"));
    EXPECT_EQ(defrec.colorize, 1);
    EXPECT_EQ(outabort, 0);
}

// The run's own outputs that are links (a backup, a colorized copy, the work list) are
// replaced, not written through; a listing that leads off the drives is not touched.
TEST_F(SortColorize, LinksAreNeverWrittenThroughToFilesTheyDoNotOwn) {
    makedir("C:\\BAK");
    const std::string hostdata = linuxpath("C:\\TOLVANE\\tolvane.dat");
    const std::string before = readfile("C:\\TOLVANE\\tolvane.dat");
    for (const char* own : {"C:\\BAK\\DIR1.BAK", "C:\\LST\\DIR1G", "changed.lst"})
        std::filesystem::create_symlink(hostdata, linuxpath(own));
    char outside[] = "/tmp/tlvoutXXXXXX";
    ASSERT_NE(mkdtemp(outside), nullptr);
    const std::string away = std::string(outside) + "/UPLOAD";
    std::ofstream(away, std::ios::binary) << HEAD + ZULU + ALPHA;
    std::filesystem::remove(linuxpath("C:\\LST\\UPLOAD"));
    std::filesystem::create_symlink(away, linuxpath("C:\\LST\\UPLOAD"));
    coloword = "SORT";
    sortcolorize();
    EXPECT_EQ(readfile("C:\\TOLVANE\\tolvane.dat"), before);
    for (const char* own : {"C:\\BAK\\DIR1.BAK", "C:\\LST\\DIR1G", "changed.lst"})
        EXPECT_FALSE(std::filesystem::is_symlink(linuxpath(own))) << own;
    EXPECT_EQ(readfile("C:\\BAK\\DIR1.BAK"), HEAD + ZULU + ALPHA);
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), HEAD + ALPHA + ZULU);
    EXPECT_NE(tap().find("Link leads outside the mapped drives"), std::string::npos);
    std::ifstream in(away, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), HEAD + ZULU + ALPHA);
    EXPECT_FALSE(exists("C:\\BAK\\UPLOAD.BAK"));
    std::filesystem::remove_all(outside);
}

// Two listings of one name in different directories: the second would overwrite the
// first one's backup, so it is left out of the run and the first can still be restored.
TEST_F(SortColorize, AListingWhoseBackupNameIsTakenIsLeftOut) {
    makedir("C:\\BAK");
    writefile("C:\\OTHER\\dir1", HEAD + ALPHA);
    writefile("C:\\TOLVANE\\DIR1.LST",
              dirrecord({"C:\\OTHER\\dir1", "C:\\DL\\TWO\\", "Same name", 1}));
    coloword = "SORT";
    sortcolorize();
    EXPECT_EQ(readfile("changed.lst"), "C:\\LST\\DIR1 " + backedup("C:\\BAK\\DIR1.BAK") +
                                           "1\r\nC:\\LST\\UPLOAD  *nc* " +
                                           backedup("C:\\BAK\\UPLOAD.BAK") + "3\r\n");
    EXPECT_EQ(readfile("C:\\BAK\\DIR1.BAK"), HEAD + ZULU + ALPHA);
    EXPECT_TRUE(onscreen("Not sorted: C:\\BAK\\dir1.BAK is another listing's backup"));
    EXPECT_FALSE(exists("C:\\OTHER\\DIR1G"));
    EXPECT_EQ(outabort, 0);
}

// The backup name is a directory: the first listing's backup fails, and the second
// listing of that name is not told it met another listing's backup, which no listing has.
TEST_F(SortColorize, ABackupThatCouldNotBeMadeIsNotAnotherListingsBackup) {
    makedir("C:\\BAK\\DIR1.BAK");
    writefile("C:\\OTHER\\dir1", HEAD + ALPHA);
    writefile("C:\\TOLVANE\\DIR1.LST",
              dirrecord({"C:\\OTHER\\dir1", "C:\\DL\\TWO\\", "Same name", 1}));
    coloword = "SORT";
    cleartap();
    sortcolorize();
    EXPECT_EQ(readfile("changed.lst"),
              "C:\\LST\\UPLOAD  *nc* " + backedup("C:\\BAK\\UPLOAD.BAK") + "3\r\n");
    EXPECT_EQ(tap().find("another listing's backup"), std::string::npos);
    const std::string failed = "Error Opening File - Access denied";
    ASSERT_NE(tap().find(failed), std::string::npos);
    EXPECT_NE(tap().find(failed), tap().rfind(failed)) << "each listing's backup is told";
    EXPECT_EQ(readfile("C:\\OTHER\\dir1"), HEAD + ALPHA);
}

TEST_F(SortColorize, WithoutSortTheListingsAreOnlyColorized) {
    sortcolorize();
    EXPECT_EQ(readfile("changed.lst"),
              "C:\\LST\\DIR1 *nb* 0\r\nC:\\LST\\UPLOAD  *nc* *nb* 0\r\nC:\\LST\\TWO *nb* 0\r\n");
    for (const char* path : {"C:\\LST\\DIR1", "C:\\LST\\UPLOAD", "C:\\LST\\TWO"})
        EXPECT_TRUE(isaged(path)) << path;
    EXPECT_TRUE(exists("C:\\LST\\DIR1G"));
    EXPECT_TRUE(exists("C:\\LST\\TWOG"));
    EXPECT_FALSE(exists("C:\\LST\\UPLOADG"));
    EXPECT_FALSE(exists("C:\\BAK"));
}

// The copy of C:\LST\ARCHIVES would be ARCHIVESG, of NOTES.TXT NOTES.TXTG: no DOS names.
// Each listing is named with the reason; the other listings are colorized.
TEST_F(SortColorize, AListingWhoseCopyWouldHaveNoDosNameIsRefusedByName) {
    writefile("C:\\LST\\ARCHIVES", HEAD + ALPHA);
    writefile("C:\\LST\\NOTES.TXT", HEAD + ALPHA);
    writefile("C:\\TOLVANE\\DIR1.LST",
              dirrecord({"C:\\LST\\ARCHIVES", "C:\\DL\\TWO\\", "Archives", 0}) +
                  dirrecord({"C:\\LST\\NOTES.TXT", "C:\\DL\\TWO\\", "Notes", 0}));
    dircounts[1] = 2;
    keys({headless::ENTER, headless::ENTER});  // the two notices
    sortcolorize();
    const std::string refused = "Not colorized: the name of its colorized copy is not a DOS name";
    EXPECT_NE(tap().find(refused), tap().rfind(refused)) << "each listing is told";
    EXPECT_NE(tap().find("C:\\LST\\ARCHIVES"), std::string::npos);
    EXPECT_NE(tap().find("C:\\LST\\NOTES.TXT"), std::string::npos);
    EXPECT_EQ(tap().find("Path not found"), std::string::npos);
    EXPECT_EQ(readfile("C:\\LST\\ARCHIVES"), HEAD + ALPHA);
    EXPECT_TRUE(exists("C:\\LST\\DIR1G"));
    EXPECT_EQ(outabort, 0);
    EXPECT_EQ(exitcode, 1) << "the batch run did not do all its work";
}

TEST_F(SortColorize, AnUnusableBackupDirectoryStopsTheRunBeforeAnyListing) {
    coloword = "SORT";
    type("N");  // do not create C:\BAK
    sortcolorize();
    EXPECT_EQ(outabort, 1);
    EXPECT_EQ(readfile("changed.lst"), "");
    EXPECT_TRUE(isaged("C:\\LST\\DIR1"));
    EXPECT_FALSE(exists("C:\\LST\\DIR1G"));
}

TEST_F(SortColorize, InteractivelyTheOperatorChoosesAndEscCancels) {
    batchmode = 0;
    keys({headless::ESC});
    sortcolorize();
    EXPECT_FALSE(exists("changed.lst"));
    makedir("C:\\BAK");
    type("Y\r");
    sortcolorize();
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), HEAD + ALPHA + ZULU);
    EXPECT_TRUE(exists("C:\\BAK\\DIR1.BAK"));
}

// From the menu the run ends with a pause, also in continuous mode, so that its last
// messages can be read.
TEST_F(SortColorize, FromTheMenuTheRunEndsWithAPause) {
    batchmode = 0;
    defrec.nonstop = 1;
    makedir("C:\\BAK");
    type("Y\r");
    keys({headless::charkey('x')});
    cleartap();
    sortcolorize();
    EXPECT_EQ(readfile("C:\\LST\\DIR1"), HEAD + ALPHA + ZULU);
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_NE(tap().find("press any key to continue"), std::string::npos);
}

TEST_F(SortColorize, EscBetweenListingsEndsTheRun) {
    keys({headless::ESC});
    sortcolorize();
    EXPECT_EQ(outabort, 1);
    EXPECT_EQ(readfile("changed.lst"), "C:\\LST\\DIR1 *nb* 0\r\n");
    EXPECT_FALSE(exists("C:\\LST\\DIR1G"));
}

TEST_F(SortColorize, ADirWithoutAListingIsSkippedWithoutAKeyboardPoll) {
    // Polled after DIR 1 and DIR 2 (the shared listing); DIR 3 has no listing file, so
    // the Esc is read after the upload listing.
    keys({headless::charkey('x'), headless::charkey('x'), headless::ESC});
    sortcolorize();
    EXPECT_EQ(outabort, 1);
    EXPECT_EQ(readfile("changed.lst"), "C:\\LST\\DIR1 *nb* 0\r\nC:\\LST\\UPLOAD  *nc* *nb* 0\r\n");
}

class NoHost : public ListopsBoard {};

TEST_F(NoHost, EveryCommandRefusesAndABatchRunFails) {
    batchmode = 1;
    sortcolorize();
    EXPECT_EQ(exitcode, 1);
    EXPECT_FALSE(exists("changed.lst"));
}

}  // namespace
