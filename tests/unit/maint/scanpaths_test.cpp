#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hostcfg/lookup.h"
#include "maint/boardfixture.h"
#include "maint/locate.h"
#include "maint/scandirs.h"
#include "platform/console.h"

namespace {

const char* const PAUSE = "press any key to continue (ESC exits)";

class Scanpaths : public boardfixture {
  protected:
    void SetUp() override {
        boardfixture::SetUp();
        findspec[0] = '\0';
        sethost({"Main Board", "Second"}, {{}, {}});
        std::snprintf(conftab[0].dlpathfile, sizeof conftab[0].dlpathfile, "C:\\DLPATH.LST");
        std::snprintf(conftab[1].dlpathfile, sizeof conftab[1].dlpathfile, "C:\\NONE.LST");
        // ONE appears with and without its final backslash. Joined to the pattern as it stands,
        // the last line would give C:\ONE*.ZIP, which matches C:\ONEX.ZIP in the root.
        writefile("DLPATH.LST", {"C:\\ONE\\", "C:\\TWO\\", "C:\\ONE"});
        for (const char* file : {"ONE/Alpha.zip", "ONE/BETA.TXT", "TWO/GAMMA.ZIP", "ONEX.ZIP"}) {
            std::filesystem::create_directories(
                std::filesystem::path(root_ + "/" + file).parent_path());
            std::ofstream(root_ + "/" + file) << "x";
        }
        // A directory whose name fits *.zip, so a search that ignores file attributes would list
        // it.
        std::filesystem::create_directory(root_ + "/TWO/SUB.ZIP");
    }
};

TEST_F(Scanpaths, ListsMatchingFilesOfEveryDownloadPath) {
    headlesstext("*.zip\r");
    scanpaths();

    const std::string& out = headlesstap();
    EXPECT_NE(out.find("Scan Download Paths for *.ZIP"), std::string::npos);
    EXPECT_NE(out.find("Main Board conference downloads"), std::string::npos);
    EXPECT_NE(out.find("C:\\ONE\\ALPHA.ZIP"), std::string::npos);
    EXPECT_NE(out.find("C:\\TWO\\GAMMA.ZIP"), std::string::npos);
    EXPECT_EQ(out.find("BETA.TXT"), std::string::npos);
    EXPECT_EQ(out.find("SUB.ZIP"), std::string::npos);  // normal files only
    // A line without its final backslash is the same directory, not its parent.
    EXPECT_EQ(out.find("ONEX.ZIP"), std::string::npos);
    EXPECT_NE(out.find("Second conference downloads"), std::string::npos);
    EXPECT_EQ(count(out, PAUSE), 1u);
}

// A line is the directory it names however it ends: the disk search finds what Alt-V's
// search of the download paths finds through the same list.
TEST_F(Scanpaths, APathLineIsReadAsAltVReadsIt) {
    struct linecase {
        const char* line;
        const char* found;
    };
    const linecase cases[] = {
        {"C:\\TWO", "C:\\TWO\\GAMMA.ZIP"},
        {"C:\\TWO   ", "C:\\TWO\\GAMMA.ZIP"},
        {"c:\\two\\", "c:\\two\\GAMMA.ZIP"},
        {"C:\\TWO\\  ", "C:\\TWO\\GAMMA.ZIP"},
    };
    for (const linecase& c : cases) {
        SCOPED_TRACE(c.line);
        writefile("DLPATH.LST", {c.line});
        headlesstap().clear();
        headlesstext("*.zip\r");
        scanpaths();
        EXPECT_NE(headlesstap().find(c.found), std::string::npos);
        EXPECT_EQ(findfile('A', "", "C:\\DLPATH.LST", "GAMMA.ZIP"), 0);
        EXPECT_STREQ(foundpath, c.found);
    }
}

// A line longer than any DOS directory is read whole by every search: none of them cuts
// it into the directory its first 65 characters name.
TEST_F(Scanpaths, ALongLineIsNeverCutIntoAnotherDirectory) {
    std::string cut = "C:\\TWO";
    std::filesystem::path folder = root_ + "/TWO";
    for (int level = 0; level < 6; ++level) {
        cut += "\\DEEPER" + std::to_string(level);
        folder /= "DEEPER" + std::to_string(level);
    }
    cut += "\\DEEPER6.AB";
    folder /= "DEEPER6.AB";
    ASSERT_EQ(cut.size(), 65u);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "GAMMA.ZIP") << "x";
    writefile("DLPATH.LST", {cut + "C"});
    headlesstext("*.zip\r");
    scanpaths();
    EXPECT_EQ(headlesstap().find("GAMMA.ZIP"), std::string::npos);
    EXPECT_EQ(findfile('A', "", "C:\\DLPATH.LST", "GAMMA.ZIP"), 255);
    // The directory itself is found by every search.
    writefile("DLPATH.LST", {cut});
    headlesstap().clear();
    headlesstext("*.zip\r");
    scanpaths();
    EXPECT_NE(headlesstap().find(cut + "\\GAMMA.ZIP"), std::string::npos);
    EXPECT_EQ(findfile('A', "", "C:\\DLPATH.LST", "GAMMA.ZIP"), 0);
}

// A path line too long for a screen line is one directory: its rest is not searched as a
// directory of its own.
TEST_F(Scanpaths, ALongPathLineIsOneDirectory) {
    writefile("DLPATH.LST", {std::string(79, 'X') + "C:\\ONE\\"});
    headlesstext("*.zip\r");
    scanpaths();

    const std::string& out = headlesstap();
    EXPECT_NE(out.find("Main Board conference downloads"), std::string::npos);
    EXPECT_EQ(out.find("ALPHA.ZIP"), std::string::npos);
}

TEST_F(Scanpaths, AConferenceWithoutDownloadPathsIsPassedOver) {
    sethost({"Main Board", "Second", "Third"}, {{}, {}, {}});
    std::snprintf(conftab[0].dlpathfile, sizeof conftab[0].dlpathfile, "C:\\DLPATH.LST");
    headlesstext("*.zip\r");
    scanpaths();
    const std::string& out = headlesstap();
    EXPECT_NE(out.find("Third conference downloads"), std::string::npos);
    EXPECT_NE(out.find("C:\\TWO\\GAMMA.ZIP"), std::string::npos);
    EXPECT_EQ(out.find("Error Opening File"), std::string::npos);
}

TEST_F(Scanpaths, TypingReplacesTheOfferedSearch) {
    // The offered text must go at the first key typed; appending to it would leave C*.ZIP*.* in
    // findspec.
    std::strcpy(findspec, "C*.ZIP");
    headlesstext("*.*\r");
    scanpaths();
    EXPECT_STREQ(findspec, "*.*");
    EXPECT_NE(headlesstap().find("Scan Download Paths for *.*"), std::string::npos);
}

TEST_F(Scanpaths, EscAtThePromptSearchesNothing) {
    // No Enter follows the text, so Esc arrives with a pattern already typed and must still drop
    // it.
    headlesstext("*.zip");
    headlesskeys({27});
    scanpaths();
    EXPECT_EQ(headlesstap().find("Scan Download Paths for"), std::string::npos);
}

}  // namespace
