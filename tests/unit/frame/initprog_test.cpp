// The start-up sequence on a scratch drive C:: the program files it finds or creates, the
// two notices on screen in their order, and the state it leaves for the menus.
#include "frame/initprog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/cnffile.h"
#include "frame/progfiles.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "kit/frame.h"
#include "kit/help.h"
#include "kit/menu.h"
#include "support/headless_fixture.h"

namespace {

// Builds a small drive for initprog: HOST is the current directory, and BIN is the one directory
// on PATH. A program file can thus be placed where only a PATH search finds it.
class Startup : public HeadlessFixture {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tlvstartXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        previous = std::filesystem::current_path();
        const char* path = std::getenv("PATH");
        // Copied at once, as the setenv below may invalidate the pointer from getenv. An unset
        // PATH gives null, which a std::string can't take.
        oldpath = path != nullptr ? path : "";
        setenv("TLVDRIVE_C", root.c_str(), 1);
        setenv("PATH", (root + "/BIN").c_str(), 1);
        std::filesystem::create_directories(root + "/HOST");
        std::filesystem::create_directories(root + "/BIN");
        std::filesystem::current_path(root + "/HOST");
        std::string why;
        // Comes after the drive variable, PATH and the current directory are set, so that they are
        // in place when dosinit runs.
        ASSERT_EQ(dosinit(why), 0) << why;
        HeadlessFixture::SetUp();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        datafree();
        setenv("PATH", oldpath.c_str(), 1);
        // Leaves the scratch directory before it is deleted, so the next test starts from a
        // directory that exists.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(root);
        unsetenv("TLVDRIVE_C");
    }

    // Names are relative to the drive's root, so they begin with HOST/ or BIN/. The temporary
    // stream closes at the end of the statement, and the bytes are on disk when it returns.
    void writefile(const std::string& name, const std::string& bytes) const {
        std::ofstream(root + "/" + name, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, so the size and content checks fail for it too.
    std::string readfile(const std::string& name) const {
        std::ifstream in(root + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string root;
    std::string oldpath;
    std::filesystem::path previous;
};

TEST_F(Startup, AnEmptyDirectoryGetsItsFilesAndBothNoticesInOrder) {
    initprog();
    EXPECT_EQ(text(0, 0, 28), "Initializing, please wait...");
    EXPECT_EQ(attr(0, 0), 15);
    EXPECT_EQ(text(0, 1, 32), "Creating a new TLVFILER.DEF file");
    const std::string& out = tap();
    // Checks the order of output, which the finished screen can't show. If the first text were
    // missing, find would return npos, the largest value, and the comparison would fail.
    EXPECT_LT(out.find("Initializing, please wait..."), out.find("Creating a new TLVFILER.DEF"));

    // A bare name means that PATH had no such file and the current directory is used.
    EXPECT_STREQ(cnfpath, "ZADOR.CNF");
    EXPECT_STREQ(defpath, "TLVFILER.DEF");
    // 3 letters and 105 NULs make the 108 bytes of the current layout.
    EXPECT_EQ(readfile("HOST/ZADOR.CNF"), std::string("prn") + std::string(105, '\0'));
    EXPECT_EQ(readfile("HOST/TLVFILER.DEF").size(), DEFREC_SIZE);
    EXPECT_EQ(helpgeneral, 119);
    EXPECT_STREQ(titleline[0], "TLVFiler - A Utility for Tolvane Directories");
    EXPECT_STREQ(titleline[1], "DIR file maintenance for the Tolvane sysop, Linux edition");
    EXPECT_EQ(itemcount, 53);
    EXPECT_FALSE(hostloaded);
    // Items 14 to 52 are the conferences, which stay off while no board data is loaded.
    for (int item = 14; item < 53; ++item) EXPECT_EQ(itemenabled[item], 0) << item;
}

TEST_F(Startup, ProgramFilesOnPathAreReadAndUpdatedThere) {
    std::string older(CNF_OLDSIZE, '\0');
    // Replaces four bytes with four, so the length stays CNF_OLDSIZE and the rest stays NUL.
    older.replace(0, 4, "lpt2");
    writefile("BIN/ZADOR.CNF", older);
    defaultsrec stored{};
    setdefaults(&stored);
    setviewers(&stored);
    stored.maxlines = 321;
    writefile("BIN/TLVFILER.DEF",
              std::string(reinterpret_cast<const char*>(&stored), sizeof stored));

    initprog();
    EXPECT_STREQ(cnfpath, "C:\\BIN\\ZADOR.CNF");
    EXPECT_STREQ(defpath, "C:\\BIN\\TLVFILER.DEF");
    EXPECT_EQ(readfile("BIN/ZADOR.CNF").size(), CNF_SIZE);  // the older layout converted
    // The explicit length keeps the NUL in the expected text, which shows that the name ends after
    // "lpt2".
    EXPECT_EQ(readfile("BIN/ZADOR.CNF").substr(0, 5), std::string("lpt2\0", 5));
    // Files found on PATH are updated where they are; no second copy appears in the current
    // directory.
    EXPECT_FALSE(std::filesystem::exists(root + "/HOST/ZADOR.CNF"));
    EXPECT_FALSE(std::filesystem::exists(root + "/HOST/TLVFILER.DEF"));
    EXPECT_EQ(defrec.maxlines, 321);
    EXPECT_EQ(row(1).find("Creating a new TLVFILER.DEF file"), std::string::npos);
}

}  // namespace
