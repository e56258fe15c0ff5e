#include "frame/leftovers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/boardlock.h"
#include "listing/virtual.h"
#include "maint/boardfixture.h"

namespace {

// The pid of a process that has ended.
pid_t deadpid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

class Leftovers : public boardfixture {
  protected:
    void SetUp() override {
        boardfixture::SetUp();
        std::string why;
        ASSERT_EQ(lockboard(root_, why), 0) << why;
    }
    void TearDown() override {
        virtfree(0);
        unlockboard();
        boardfixture::TearDown();
    }

    // A file in a folder below the drive's root ("" for the root), made with its folder.
    void put(const std::string& folder, const std::string& name) const {
        const std::filesystem::path dir = std::filesystem::path(root_) / folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name) << "partial";
    }
    bool there(const std::string& folder, const std::string& name) const {
        return std::filesystem::exists(std::filesystem::path(root_) / folder / name);
    }
};

// Every folder the program writes is looked at: the host's, the backup directory, a
// listing's, an attached subdirectory, a download path (with or without its backslash).
TEST_F(Leftovers, TheStartRemovesWhatDeadRunsLeftInTheBoardsFolders) {
    sethost({"Main Board"}, {{}});
    char record[DIRLST_RECSIZE + 1];
    std::snprintf(record, sizeof record, "%-30s%-30s%-35s", "C:\\LST\\ONE", "C:\\DL1\\", "One");
    std::ofstream(root_ + "/CONF0.LST", std::ios::binary)
        << std::string(record, DIRLST_RECSIZE - 1) << '\1';
    dircounts[0] = 1;
    std::snprintf(conftab[0].dlpathfile, sizeof conftab[0].dlpathfile, "C:\\PATHS.LST");
    std::ofstream(root_ + "/PATHS.LST", std::ios::binary) << "C:\\DL2\\\r\nC:\\DL3\r\n";
    std::strcpy(defrec.backupdir, "C:\\BAK\\");
    const std::string dead = ".tlvnew." + std::to_string(deadpid()) + ".AbC123";
    const std::string alive = ".tlvnew." + std::to_string(getpid()) + ".XyZ789";
    const char* const boardfolders[] = {"", "LST", "DL1", "BAK", "DL2", "DL3"};
    for (const char* folder : boardfolders) put(folder, dead);
    put("LST", alive);
    put("ELSEWH", dead);  // no folder of the board
    put("", VIRTDISK_NAME);
    put("", VIRTDLTE_NAME);

    sweepleftovers();
    for (const char* folder : boardfolders) EXPECT_FALSE(there(folder, dead)) << folder;
    EXPECT_TRUE(there("LST", alive)) << "a run that is still going keeps its files";
    EXPECT_TRUE(there("ELSEWH", dead));
    EXPECT_FALSE(there("", VIRTDISK_NAME));
    EXPECT_FALSE(there("", VIRTDLTE_NAME));
}

TEST_F(Leftovers, AHangUpRemovesTheSwapFiles) {
    virtinit(100, 102);
    ASSERT_TRUE(there("", VIRTDISK_NAME));
    EXPECT_EXIT(
        {
            catchhangup();
            raise(SIGHUP);
        },
        ::testing::KilledBySignal(SIGHUP), "");
    EXPECT_FALSE(there("", VIRTDISK_NAME));
    EXPECT_FALSE(there("", VIRTDLTE_NAME));
}

}  // namespace
