#include "frame/leftovers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/boardlock.h"
#include "hostcfg/boardfixture.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "listing/virtual.h"

namespace {

// The pid of a process that has ended.
pid_t deadpid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

constexpr const char* HOST = "TOLVANE";

class Leftovers : public boardfixture {
  protected:
    // The host's directory is C:\TOLVANE, made for the test: one the fixture's start has
    // written nothing in yet.
    void SetUp() override {
        boardfixture::SetUp();
        std::filesystem::create_directory(root + "/" + HOST);
        std::filesystem::current_path(root + "/" + HOST);
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
        ASSERT_EQ(lockboard(root + "/" + HOST, why), 0) << why;
    }
    void TearDown() override {
        virtfree(0);
        unlockboard();
        datafree();
        dircounts[0] = 0;
        boardfixture::TearDown();
    }

    // A file in a folder below the drive's root, made with its folder.
    void put(const std::string& folder, const std::string& name) const {
        const std::filesystem::path dir = std::filesystem::path(root) / folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name) << "partial";
    }
    bool there(const std::string& folder, const std::string& name) const {
        return std::filesystem::exists(std::filesystem::path(root) / folder / name);
    }
};

// Every folder the program writes is looked at: the host's, the backup directory, a
// listing's, an attached subdirectory, a download path (with or without its backslash).
TEST_F(Leftovers, TheStartRemovesWhatDeadRunsLeftInTheBoardsFolders) {
    // One conference: DIR.LST CONF0.LST, whose one record names the listing C:\LST\ONE
    // and the subdirectory C:\DL1\, and the download path list PATHS.LST.
    setdefaults(&defrec);
    conftab = new confrec[1]();
    highconf = 0;
    hostloaded = true;
    std::strcpy(conftab[0].dirlstpath, "C:\\CONF0.LST");
    char record[DIRLST_RECSIZE + 1];
    std::snprintf(record, sizeof record, "%-30s%-30s%-35s", "C:\\LST\\ONE", "C:\\DL1\\", "One");
    std::ofstream(root + "/CONF0.LST", std::ios::binary)
        << std::string(record, DIRLST_RECSIZE - 1) << '\1';
    dircounts[0] = 1;
    std::snprintf(conftab[0].dlpathfile, sizeof conftab[0].dlpathfile, "C:\\PATHS.LST");
    std::ofstream(root + "/PATHS.LST", std::ios::binary) << "C:\\DL2\\\r\nC:\\DL3\r\n";
    std::strcpy(defrec.backupdir, "C:\\BAK\\");
    const std::string dead = ".tlvnew." + std::to_string(deadpid()) + ".AbC123";
    const std::string alive = ".tlvnew." + std::to_string(getpid()) + ".XyZ789";
    const char* const boardfolders[] = {HOST, "LST", "DL1", "BAK", "DL2", "DL3"};
    for (const char* folder : boardfolders) put(folder, dead);
    put("LST", alive);
    put("ELSEWH", dead);  // no folder of the board
    put(HOST, VIRTDISK_NAME);
    put(HOST, VIRTDLTE_NAME);

    sweepleftovers();
    for (const char* folder : boardfolders) EXPECT_FALSE(there(folder, dead)) << folder;
    EXPECT_TRUE(there("LST", alive)) << "a run that is still going keeps its files";
    EXPECT_TRUE(there("ELSEWH", dead));
    EXPECT_FALSE(there(HOST, VIRTDISK_NAME));
    EXPECT_FALSE(there(HOST, VIRTDLTE_NAME));
}

}  // namespace
