/*
 * Checks how a bare file name becomes a usable path, trying the current directory first and then
 * the directories of PATH in order. Each test writes files below a scratch drive C:, sets PATH and
 * compares what comes back. findonpath replaces the name in the caller's buffer and leaves it
 * empty when nothing fits, while sysfile joins name and extension and falls back to the bare name.
 */
#include "frame/progfiles.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "hostcfg/boardfixture.h"

namespace {

class ProgramFiles : public boardfixture {
  protected:
    void SetUp() override {
        boardfixture::SetUp();
        const char* path = std::getenv("PATH");
        oldpath = path != nullptr ? path : "";
        std::filesystem::create_directories(pathof("HOST"));
        std::filesystem::current_path(pathof("HOST"));
        // The base fixture ran dosinit with the board's root current; this second call follows the
        // move to HOST.
        std::string why;
        ASSERT_EQ(dosinit(why), 0) << why;
    }
    void TearDown() override {
        setenv("PATH", oldpath.c_str(), 1);
        boardfixture::TearDown();
    }

    static std::string located(const char* name) {
        // Sized for a whole path, since findonpath writes its longer result over the name.
        char buffer[PROGPATH_SIZE] = {};
        std::strcpy(buffer, name);
        findonpath(buffer);
        return buffer;
    }

    // PATH as the shell has it: Linux directories, here below drive C:'s root.
    void setpath(std::initializer_list<std::string> dirs) {
        std::string value;
        for (const std::string& dir : dirs) {
            if (!value.empty()) value += ':';
            // "/BIN" goes below the board's root, while empty and relative entries are passed on
            // as they are.
            value += dir.empty() || dir[0] != '/' ? dir : pathof(dir.substr(1));
        }
        setenv("PATH", value.c_str(), 1);
    }

    std::string oldpath;
};

}  // namespace

TEST_F(ProgramFiles, TheCurrentDirectoryComesFirst) {
    writefile("HOST/ZADOR.HLP", "here");
    writefile("BIN/ZADOR.HLP", "there");
    setpath({"/BIN"});
    EXPECT_EQ(located("ZADOR.HLP"), "ZADOR.HLP");
}

TEST_F(ProgramFiles, ThenEachDirectoryOfPathInOrder) {
    writefile("TWO/ZADOR.CLR", "two");
    writefile("THREE/ZADOR.CLR", "three");
    writefile("SLASH/ZADOR.CNF", "slash");
    // Stored in lower case, yet found by an upper-case name and reported in upper case.
    writefile("lower/zador.exe", "companion");
    setpath({"/NONE", "", "/TWO", "/THREE", "/SLASH/", "/lower"});
    EXPECT_EQ(located("ZADOR.CLR"), "C:\\TWO\\ZADOR.CLR");
    EXPECT_EQ(located("ZADOR.CNF"), "C:\\SLASH\\ZADOR.CNF");
    EXPECT_EQ(located("ZADOR.EXE"), "C:\\LOWER\\ZADOR.EXE");
    EXPECT_EQ(located("TLVFILER.DEF"), "");
}

TEST_F(ProgramFiles, ADirectoryOnNoDriveIsSkipped) {
    writefile("BIN/ZADOR.HLP", "help");
    const std::string outside = std::filesystem::temp_directory_path().string();
    setenv("PATH", (outside + ":" + pathof("BIN")).c_str(), 1);
    EXPECT_EQ(located("ZADOR.HLP"), "C:\\BIN\\ZADOR.HLP");
}

TEST_F(ProgramFiles, OnlyOrdinaryFilesCount) {
    // A directory bearing the wanted name must not end the search.
    std::filesystem::create_directories(pathof("HOST/ZADOR.HLP"));
    writefile("BIN/ZADOR.HLP", "help");
    setpath({"/BIN"});
    EXPECT_EQ(located("ZADOR.HLP"), "C:\\BIN\\ZADOR.HLP");
}

TEST_F(ProgramFiles, ACandidateTooLongForThePathIsNotTaken) {
    // Seven names of 8 with their slashes make 63 characters; "C:" and "\ZADOR.HLP" bring the
    // candidate to 75.
    const std::string longdir = "/" + std::string(8, 'D') + "/" + std::string(8, 'E') + "/" +
                                std::string(8, 'F') + "/" + std::string(8, 'G') + "/" +
                                std::string(8, 'H') + "/" + std::string(8, 'I') + "/" +
                                std::string(8, 'J');
    writefile(longdir.substr(1) + "/ZADOR.HLP", "deep");
    writefile("BIN/ZADOR.HLP", "short");
    setpath({longdir, "/BIN"});
    EXPECT_EQ(located("ZADOR.HLP"), "C:\\BIN\\ZADOR.HLP");
}

TEST_F(ProgramFiles, SysfileKeepsTheBareNameWhenNothingIsFound) {
    writefile("BIN/ZADOR.HLP", "help");
    setpath({"/BIN"});
    char out[PROGPATH_SIZE];
    sysfile(out, "ZADOR", ".HLP");
    EXPECT_STREQ(out, "C:\\BIN\\ZADOR.HLP");
    sysfile(out, "TLVFILER", ".DEF");
    EXPECT_STREQ(out, "TLVFILER.DEF");
    // An unset PATH, unlike an empty one, makes getenv return null.
    unsetenv("PATH");
    sysfile(out, "ZADOR", ".CNF");
    EXPECT_STREQ(out, "ZADOR.CNF");
}
