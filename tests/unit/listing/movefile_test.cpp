/*
 * Moves files between scratch drives and checks the contents, names and time stamps on both sides,
 * along with the questions and errors shown. Each test starts with FILE.ZIP in C:\WORK, the
 * current folder, carrying a fixed DOS date and time. It queues the keys for any prompt, may arm a
 * fault, calls movefile, and then looks at the host files below c and d and at the captured screen
 * text. A move is either a rename or a copy followed by deleting the source, and a failure of
 * either must leave the source in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "fileio/copy.h"
#include "fileio/dosfixture.h"
#include "listing/movefile.h"
#include "listing/pathcheck.h"
#include "platform/sysfault.h"

namespace {

class MoveFile : public DosFixture {
  protected:
    void SetUp() override {
        DosFixture::SetUp();
        put("c/WORK/FILE.ZIP", "zip data");
        const int h = dosopen("FILE.ZIP", OPEN_READWRITE);
        ASSERT_GE(h, 0);
        // An old stamp is set because a fresh file has the present time, which would hide a move
        // that fails to carry the stamp over.
        ASSERT_EQ(dossetftime(h, DATE, TIME), 0);
        dosclose(h);
    }
    void TearDown() override {
        // Disarmed before the base class cleans up, so that no armed fault hits its system calls.
        sysfaultclear();
        DosFixture::TearDown();
    }
    // Tells a rename from a copy: a renamed file keeps its inode, a copy is a new file with
    // another. The result is 0 when there is no such file.
    ino_t inode(const std::string& rel) const {
        struct stat st {};
        return stat(host(rel).c_str(), &st) == 0 ? st.st_ino : 0;
    }
    static void expectstamp(const char* path) {
        const int h = dosopen(path, OPEN_READ);
        ASSERT_GE(h, 0);
        uint16_t date = 0;
        uint16_t time = 0;
        dosgetftime(h, &date, &time);
        dosclose(h);
        EXPECT_EQ(date, DATE);
        EXPECT_EQ(time, TIME);
    }
    // DOS packs a date as years since 1980, month and day: 9 March 1996 is 16 * 512 + 3 * 32 + 9 =
    // 8297. The time is hours, minutes and two-second units, here 08:15:00.
    static constexpr uint16_t DATE = ((1996 - 1980) << 9) | (3 << 5) | 9;
    static constexpr uint16_t TIME = (8 << 11) | (15 << 5);
};

TEST_F(MoveFile, SameDriveRenames) {
    const ino_t before = inode("c/WORK/FILE.ZIP");
    EXPECT_EQ(movefile("FILE.ZIP", "C:\\ARCHIVE\\FILE.ZIP"), 0);
    EXPECT_FALSE(exists("c/WORK/FILE.ZIP"));
    EXPECT_EQ(get("c/ARCHIVE/FILE.ZIP"), "zip data");
    EXPECT_EQ(inode("c/ARCHIVE/FILE.ZIP"), before);
    expectstamp("C:\\ARCHIVE\\FILE.ZIP");
}

TEST_F(MoveFile, OtherDriveCopiesAndDeletes) {
    EXPECT_EQ(movefile("C:\\WORK\\FILE.ZIP", "D:\\UPLOADS\\NEW.ZIP"), 0);
    EXPECT_FALSE(exists("c/WORK/FILE.ZIP"));
    EXPECT_EQ(get("d/UPLOADS/NEW.ZIP"), "zip data");
    expectstamp("D:\\UPLOADS\\NEW.ZIP");
}

TEST_F(MoveFile, RenameAcrossFileSystemsFallsBackToCopy) {
    struct stat here {};
    struct stat shm {};
    if (stat(root.c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system to move onto";
    char pattern[] = "/dev/shm/tlvmove.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string elsewhere = pattern;
    // The link keeps the target on drive C: in DOS terms while its folder lies on another file
    // system, where a rename cannot reach. movefile then has to copy although the drive letters
    // agree.
    std::filesystem::create_directory_symlink(elsewhere, host("c/SHM"));
    EXPECT_EQ(movefile("FILE.ZIP", "C:\\SHM\\FILE.ZIP"), 0);
    EXPECT_FALSE(exists("c/WORK/FILE.ZIP"));
    EXPECT_EQ(get("c/SHM/FILE.ZIP"), "zip data");
    // This folder lies outside the scratch root, so the test removes it itself.
    std::filesystem::remove_all(elsewhere);
}

// Other software of the board reaches a file by its Linux spelling: a move keeps it, on
// one drive and to another; a new name is spelled as the caller gives it.
TEST_F(MoveFile, TheFileKeepsItsLinuxSpellingUnlessItGetsANewName) {
    put("c/WORK/moveme.zip", "lower");
    EXPECT_EQ(movefile("C:\\WORK\\MOVEME.ZIP", "D:\\MOVEME.ZIP"), 0);
    EXPECT_EQ(get("d/moveme.zip"), "lower");
    EXPECT_EQ(movefile("D:\\MOVEME.ZIP", "C:\\ARCHIVE\\MOVEME.ZIP"), 0);
    EXPECT_EQ(get("c/ARCHIVE/moveme.zip"), "lower");
    // The first two moves repeat the source's name, so the lower-case spelling stays; this one
    // gives a different name, which is taken letter for letter.
    EXPECT_EQ(movefile("C:\\ARCHIVE\\MOVEME.ZIP", "C:\\ARCHIVE\\Other.Zip"), 0);
    EXPECT_EQ(get("c/ARCHIVE/Other.Zip"), "lower");
}

TEST_F(MoveFile, ExistingDestinationAnsweredNoChangesNothing) {
    put("d/FILE.ZIP", "older");
    for (uint16_t key : {headless::charkey('n'), headless::ESC}) {
        keys({key, headless::ENTER});
        EXPECT_EQ(movefile("FILE.ZIP", "D:\\FILE.ZIP"), -1);
        EXPECT_EQ(get("c/WORK/FILE.ZIP"), "zip data");
        EXPECT_EQ(get("d/FILE.ZIP"), "older");
    }
    EXPECT_NE(tap().find("File already exists!"), std::string::npos);
    // The question shows the size of the file already there: 5 bytes for "older".
    EXPECT_NE(tap().find("D:\\FILE.ZIP  5  "), std::string::npos);
    EXPECT_NE(tap().find("Overwrite with new file"), std::string::npos);
}

TEST_F(MoveFile, ExistingDestinationAnsweredYesIsReplaced) {
    for (const char* rel : {"c/WORK/OLD.ZIP", "d/OLD.ZIP"}) {
        SCOPED_TRACE(rel);
        // Put back in each round, since the move before it took the source away. The first
        // destination is reached by a rename, the second by a copy to D:.
        put("c/WORK/FILE.ZIP", "zip data");
        put(rel, "older");
        keys({headless::charkey('y'), headless::ENTER});
        EXPECT_EQ(movefile("FILE.ZIP", rel[0] == 'c' ? "OLD.ZIP" : "D:\\OLD.ZIP"), 0);
        EXPECT_FALSE(exists("c/WORK/FILE.ZIP"));
        EXPECT_EQ(get(rel), "zip data");
    }
}

// A replacing move that is made to fail: kind and err name the system call and the error it gives,
// times how many calls are refused.
struct replacecase {
    const char* dst;
    const char* rel;  // the destination below the scratch root
    syscallkind kind;
    int err;
    long times;
};

// The destination the operator agreed to replace gives way only to the file that
// replaces it: a move that fails on the way leaves both files where they were.
TEST_F(MoveFile, AReplacingMoveThatFailsKeepsTheOldDestination) {
    const replacecase cases[] = {
        // The rename refused, and the copy that then tries is refused too.
        {"C:\\WORK\\OLD.ZIP", "c/WORK/OLD.ZIP", syscallkind::rename, EACCES, 2},
        {"D:\\OLD.ZIP", "d/OLD.ZIP", syscallkind::write, ENOSPC, 1},
    };
    for (const replacecase& c : cases) {
        SCOPED_TRACE(c.dst);
        put(c.rel, "older");
        // The first two keys agree to the replacement; the others are there for error messages.
        keys({headless::charkey('y'), headless::ENTER, headless::charkey('x'),
              headless::charkey('x')});
        sysfaultarm(c.kind, 1, c.err, c.times);
        EXPECT_NE(movefile("FILE.ZIP", c.dst), 0);
        // Disarmed before the files are checked and before the next round writes its own.
        sysfaultclear();
        EXPECT_EQ(get("c/WORK/FILE.ZIP"), "zip data");
        EXPECT_EQ(get(c.rel), "older");
    }
}

TEST_F(MoveFile, OneFileUnderTwoDriveLettersStaysPut) {
    // Both paths now name one file. Replacing the destination or deleting the source would lose
    // it, so the move must succeed without doing anything or asking.
    mapdrive('E', host("c/WORK"));
    redrives();
    EXPECT_EQ(movefile("C:\\WORK\\FILE.ZIP", "E:\\FILE.ZIP"), 0);
    EXPECT_EQ(get("c/WORK/FILE.ZIP"), "zip data");
    EXPECT_EQ(tap().find("File already exists!"), std::string::npos);
}

struct failcase {
    const char* src;
    const char* dst;
    int result;
    const char* message;
};

TEST_F(MoveFile, ProblemsAreToldAndReturned) {
    // The first two cases show the same message, so only the result tells a file that is not there
    // from a folder that is not there.
    const failcase cases[] = {
        {"NONE.ZIP", "D:\\NONE.ZIP", PATH_NOFILE, "Error, File not found!"},
        {"C:\\NODIR\\NONE.ZIP", "D:\\NONE.ZIP", PATH_NODIR, "Error, File not found!"},
        {"C:\\WORK", "D:\\WORK", PATH_ISDIR, "Error, found a DIRECTORY not a file!"},
        {"Q:\\FILE.ZIP", "D:\\FILE.ZIP", PATH_BADDRIVE, "Invalid disk drive!"},
        {"FILE.ZIP", "Q:\\FILE.ZIP", PATH_BADDRIVE, "Invalid disk drive!"},
    };
    for (const failcase& c : cases) {
        cleartap();
        // The beep count is compared with its value before the call, as it runs on through the
        // cases.
        const unsigned beepsbefore = beeps();
        keys({headless::charkey('x')});
        EXPECT_EQ(movefile(c.src, c.dst), c.result) << c.src;
        EXPECT_NE(tap().find(c.message), std::string::npos) << c.src;
        EXPECT_EQ(beeps(), beepsbefore + 1) << c.src;
    }
    EXPECT_EQ(get("c/WORK/FILE.ZIP"), "zip data");
    EXPECT_FALSE(exists("c/NODIR"));
}

TEST_F(MoveFile, FailedCopyKeepsTheSource) {
    // Open, create and read succeed; then the write fails, or the close of the copy.
    for (int skip : {3, 4}) {
        SCOPED_TRACE(skip);
        keys({headless::charkey('x')});
        // With skip 3 the fourth call, the write, fails; with skip 4 it is the close. Both count
        // as a failed write, because data is not sure to be stored until the close succeeds, and
        // the unfinished copy must be gone afterwards.
        injectfaults(1, 39, 3, 0, skip);
        EXPECT_EQ(movefile("FILE.ZIP", "D:\\FILE.ZIP"), COPY_WRITEFAIL);
        EXPECT_EQ(get("c/WORK/FILE.ZIP"), "zip data");
        EXPECT_FALSE(exists("d/FILE.ZIP"));
    }
}

}  // namespace
