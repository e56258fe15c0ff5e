/*
 * Checks that one run at a time holds a board's directory, through a flock on a lock file that
 * also carries the holder's pid. Each test works in its own temporary directory and plays the
 * other run by opening the lock file itself. This works within one process because flock belongs
 * to the open file, not to the process.
 */
#include "frame/boardlock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class BoardLock : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the name it chose into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/tlvlock.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        lockpath = dir + "/" + BOARDLOCK_NAME;
    }
    void TearDown() override {
        unlockboard();
        std::filesystem::remove_all(dir);
    }
    // A lock held as another run holds it: its own open of the file, its pid written in.
    int holdasother(const char* pid) const {
        const int fd = open(lockpath.c_str(), O_RDWR | O_CREAT, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(ftruncate(fd, 0), 0);
        EXPECT_EQ(write(fd, pid, std::char_traits<char>::length(pid)),
                  static_cast<ssize_t>(std::char_traits<char>::length(pid)));
        return fd;
    }
    std::string dir;
    std::string lockpath;
};

TEST_F(BoardLock, TheFirstRunHoldsTheBoardUntilItLetsGo) {
    std::string why;
    ASSERT_EQ(lockboard(dir, why), 0) << why;
    const int other = open(lockpath.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    // LOCK_NB makes a held lock fail at once; without it the test would hang here.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "a second run would get the lock";
    unlockboard();
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);
}

TEST_F(BoardLock, ASecondRunIsRefusedWithTheLockNamed) {
    const int other = holdasother("4242\n");
    std::string why;
    EXPECT_EQ(lockboard(dir, why), -1);
    EXPECT_NE(why.find(lockpath), std::string::npos) << why;
    EXPECT_NE(why.find("4242"), std::string::npos) << why;
    close(other);
    why.clear();
    EXPECT_EQ(lockboard(dir, why), 0) << "the board is free once the other run ended";
}

TEST_F(BoardLock, ABoardThatTakesNoLockFileIsNotRefused) {
    std::string why;
    // Failing to create the lock file counts as success and leaves why empty; -1 is for a lock
    // that another run holds.
    EXPECT_EQ(lockboard(dir + "/missing", why), 0);
    EXPECT_TRUE(why.empty());
}

TEST_F(BoardLock, ALinkInTheLockFilesPlaceIsReplacedNotWrittenThrough) {
    const std::string target = dir + "/TOLVANE.DAT";
    std::ofstream(target) << "the host's data";
    std::filesystem::create_symlink(target, lockpath);
    std::string why;
    ASSERT_EQ(lockboard(dir, why), 0) << why;
    EXPECT_TRUE(boardlocked());
    std::ifstream in(target);
    // The old content shows that the pid did not go through the link into the target.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the host's data");
    EXPECT_FALSE(std::filesystem::is_symlink(lockpath));
    std::ifstream lock(lockpath);
    long pid = 0;
    lock >> pid;
    EXPECT_EQ(pid, static_cast<long>(getpid()));
}

}  // namespace
