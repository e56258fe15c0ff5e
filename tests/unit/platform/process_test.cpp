// Other programs: PATH lookup, viewers run without a shell, the companion replacing us.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "platform/dos_retired.h"
#include "platform/process.h"

namespace {

// Puts a temporary bin directory with a small viewlog script first on PATH, so that the tests
// start a program whose arguments and exit status they can read back. The old PATH stays behind
// it, because the scripts themselves need tools such as ls and grep.
class Process : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tlvprocessXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* path = std::getenv("PATH");
        oldpath = path ? path : "";
        setenv("PATH", (dir + "/bin:" + oldpath).c_str(), 1);
        mkdir((dir + "/bin").c_str(), 0755);
        // Writes the number of its arguments, then each on a line of its own; status 3.
        script(dir + "/bin/viewlog",
               "{ echo $#; for a in \"$@\"; do echo \"$a\"; done; } >\"" + dir + "/args\"; exit 3");
        ASSERT_EQ(consoleopen(consolekind::headless), 0);
    }
    void TearDown() override {
        consoleclose();
        setenv("PATH", oldpath.c_str(), 1);
        std::string command = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void script(const std::string& path, const std::string& body) {
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
    }
    std::string args() const {
        std::ifstream in(dir + "/args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
    std::string oldpath;
};

TEST_F(Process, FindsProgramsAlongThePathAlsoInLowerCase) {
    EXPECT_EQ(processfind("viewlog"), dir + "/bin/viewlog");
    // The file on disk is named in lower case, so this lookup succeeds only if the name is also
    // tried in lower case.
    EXPECT_EQ(processfind("VIEWLOG"), dir + "/bin/viewlog");
    EXPECT_EQ(processfind(dir + "/bin/viewlog"), dir + "/bin/viewlog");
    EXPECT_EQ(processfind("nosuchviewer"), "");
    EXPECT_EQ(processfind(""), "");
    // A plain stream creates the file without execute permission: it lies on the PATH but is not a
    // program to run.
    std::ofstream(dir + "/bin/notexec") << "#!/bin/sh\n";
    EXPECT_EQ(processfind("notexec"), "");
}

TEST_F(Process, ViewerGetsTheWordsOfItsArgumentTextAndTheFileLast) {
    // Runs of blanks separate the words and the outer ones add none: " /S  -x;rm " gives /S and
    // -x;rm. The file keeps its inner blank as a single argument, so the script counts 3.
    EXPECT_EQ(processview("VIEWLOG", " /S  -x;rm ", "/srv/bbs/dir 1/FOO.TXT"), 3);
    EXPECT_EQ(args(), "3\n/S\n-x;rm\n/srv/bbs/dir 1/FOO.TXT\n");
    EXPECT_EQ(processview("viewlog", "", "$(touch x)"), 3);
    EXPECT_EQ(args(), "1\n$(touch x)\n");  // no shell sees the text
}

TEST_F(Process, ViewerThatCannotStart) {
    EXPECT_EQ(processview("nosuchviewer", "/S", "/tmp/x"), -1);
    EXPECT_EQ(bioskeyread(), 0x011B);  // the console still works
}

TEST_F(Process, CompanionReplacesTheProgramWithItsNameAsOnlyArgument) {
    // A successful call does not come back, so it runs in a child. Status 3 is then the script's
    // own; 99 would mean that processreplace returned.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        processreplace(dir + "/bin/viewlog");
        _exit(99);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(args(), "0\n");
}

TEST_F(Process, CompanionThatCannotStartReturns) {
    EXPECT_EQ(processreplace(""), -1);
    EXPECT_EQ(processreplace(dir + "/bin/missing"), -1);
}

// The old files the program holds are let go before a viewer runs: the program waits for
// it and for the sysop, and the viewer may need their space.
TEST_F(Process, ViewerRunsWithNoOldFileHeld) {
    const std::string old = dir + "/held.old";
    // The descriptor outlives the unlink, and /proc still lists it under the old name with a
    // deleted mark, which is what the script's grep looks for.
    const int fd = open(old.c_str(), O_CREAT | O_RDONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(unlink(old.c_str()), 0);
    dosretire(fd, 0);
    // $PPID is the process that started the viewer, so the script lists this program's descriptors
    // and not its own. grep -c prints 0 when nothing matches but then exits with 1, hence the
    // explicit exit 0.
    script(dir + "/bin/viewheld",
           "ls -l /proc/$PPID/fd | grep -c 'held.old' >\"" + dir + "/args\"; exit 0");
    EXPECT_EQ(processview("viewheld", "", "/dev/null"), 0);
    EXPECT_EQ(args(), "0\n");
    dosreleaseretired();
}

}  // namespace
