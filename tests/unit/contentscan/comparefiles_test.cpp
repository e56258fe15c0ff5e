#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contentscan/contentfiles.h"
#include "contentscan/contentgroups.h"
#include "contentscan/contentreport.h"
#include "contentscan/reporttext.h"
#include "fileio/faultinject.h"
#include "fileio/progstate.h"
#include "support/scratchdrive_fixture.h"

namespace {

class nowatch : public contentwatch {
  public:
    bool stop(const contentcounts&) override { return false; }
};

// Stops the pass after `after` calls.
class stopafter : public contentwatch {
  public:
    explicit stopafter(int n) : after(n) {}
    bool stop(const contentcounts&) override { return --after < 0; }
    int after;
};

class CompareFiles : public ScratchDriveFixture {
  protected:
    void SetUp() override {
        ScratchDriveFixture::SetUp();
        retrylimit = RETRY_UNLIMITED;
        clearfaults();
    }
    void TearDown() override {
        clearfaults();
        ScratchDriveFixture::TearDown();
    }

    void put(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = std::filesystem::path(root_) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The names of each group's files, "DIR/NAME".
    static std::vector<std::vector<std::string>> named(const contentwalk& walk,
                                                       const contentoutcome& out) {
        std::vector<std::vector<std::string>> groups;
        for (const equalgroup& g : out.groups) {
            groups.emplace_back();
            for (uint32_t f : g.files) groups.back().push_back(nameof(walk, f));
        }
        return groups;
    }

    static std::string nameof(const contentwalk& walk, uint32_t file) {
        return dospathof(walk, walk.files[file]);
    }

    std::string readreport() const {
        std::ifstream in(std::filesystem::path(root_) / CONTENTREPORT_NAME, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    contentwalk walk;
    contentoutcome out;
};

// Bytes that fill more than two read blocks, so a read fails in the middle of a file.
std::string bigcontent() {
    std::string bytes(600 * 1024, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
}

TEST_F(CompareFiles, SizesHashesAndBytesDecideWhatIsEqual) {
    const std::string big = bigcontent();
    std::string lastdiffers = big;
    lastdiffers.back() ^= 1;
    put("A/ONE.BIN", big);
    put("B/TWO.BIN", big);
    put("B/LAST.BIN", lastdiffers);  // first 4 KB and size alike
    put("A/TINY.TXT", "tiny");
    put("B/TINY.TXT", "tiny");
    put("B/TINY2.TXT", "tin!");
    put("A/EMPTY.ZIP", "");
    put("B/EMPTY.ZIP", "");
    std::filesystem::create_hard_link(root_ + "/A/ONE.BIN", root_ + "/A/LINK.BIN");
    walkdirectories({"C:\\A\\", "C:\\B\\", "c:\\a"}, walk);
    nowatch watch;
    comparefiles(walk, watch, out);
    const std::vector<std::vector<std::string>> expected = {
        {"C:\\A\\LINK.BIN", "C:\\B\\TWO.BIN"},  // ONE.BIN is LINK.BIN's other name
        {"C:\\A\\TINY.TXT", "C:\\B\\TINY.TXT"},
    };
    EXPECT_EQ(named(walk, out), expected);
    EXPECT_TRUE(out.unread.empty());
    EXPECT_FALSE(out.stopped);
    const auto one = std::find_if(walk.files.begin(), walk.files.end(), [](const contentfile& f) {
        return std::string(f.name) == "ONE.BIN";
    });
    ASSERT_NE(one, walk.files.end());
    EXPECT_EQ(nameof(walk, out.firstname[one - walk.files.begin()]), "C:\\A\\LINK.BIN");
    // Three files of the big size, alike in their first 4 KB: each read whole once for
    // the hashes, and two of them again for the byte compare. The tiny ones: three first
    // blocks, one compare.
    const uint64_t bigread = 3 * big.size() + 2 * big.size();
    EXPECT_EQ(out.counts.bytesread, bigread + 3 * 4 + 2 * 4);
    EXPECT_EQ(out.counts.filesdone, out.counts.files);
    EXPECT_EQ(out.counts.files, 6u);
}

TEST_F(CompareFiles, AFileThatFailsToReadIsNeverCalledEqual) {
    // Three equal files; each read and open of the pass fails in turn. The file it hit
    // is reported unread and the other two are still found equal.
    const std::string big = bigcontent();
    put("D/ALPHA.BIN", big);
    put("D/BRAVO.BIN", big);
    put("D/CHARLIE.BIN", big);
    walkdirectories({"C:\\D\\"}, walk);
    ASSERT_EQ(walk.files.size(), 3u);
    int hit = 0;
    for (int skip = 0;; ++skip) {
        SCOPED_TRACE(skip);
        injectfaults(1, 5, 3, 0, skip);  // access denied: the window once, then given up
        keys({headless::ESC});
        nowatch watch;
        comparefiles(walk, watch, out);
        if (faultsleft() != 0) break;  // past the pass's last call
        ++hit;
        ASSERT_EQ(out.unread.size(), 1u);
        const std::string failed = nameof(walk, out.unread.front());
        ASSERT_EQ(out.groups.size(), 1u);
        std::vector<std::string> equal;
        for (uint32_t f : out.groups.front().files) equal.push_back(nameof(walk, f));
        EXPECT_EQ(equal.size(), 2u);
        EXPECT_EQ(std::count(equal.begin(), equal.end(), failed), 0) << failed;
        // The report names it once, among the files that could not be read.
        ASSERT_EQ(writecontentreport("X", walk, out, {}), 0);
        const std::string report = readreport();
        const std::string unread =
            "Files that could not be read\r\n"
            "----------------------------\r\n"
            "      614400  " +
            failed + "\r\n";
        EXPECT_NE(report.find(unread), std::string::npos) << report;
        EXPECT_EQ(report.find(failed), report.find(unread) + unread.size() - failed.size() - 2);
    }
    EXPECT_GT(hit, 10);
    clearfaults();
}

TEST_F(CompareFiles, AFileChangedSinceTheWalkIsUnread) {
    put("D/ALPHA.BIN", "same bytes");
    put("D/BRAVO.BIN", "same bytes");
    walkdirectories({"C:\\D\\"}, walk);
    put("D/BRAVO.BIN", "same bytes and more");
    nowatch watch;
    comparefiles(walk, watch, out);
    EXPECT_TRUE(out.groups.empty());
    ASSERT_EQ(out.unread.size(), 1u);
    EXPECT_EQ(nameof(walk, out.unread.front()), "C:\\D\\BRAVO.BIN");
}

TEST_F(CompareFiles, StoppedPassKeepsWhatItConfirmed) {
    put("D/BIG1.BIN", "the larger pair");
    put("D/BIG2.BIN", "the larger pair");
    put("D/SMALL1.BIN", "small");
    put("D/SMALL2.BIN", "small");
    walkdirectories({"C:\\D\\"}, walk);
    stopafter watch(3);  // two first blocks and the compare of the larger pair
    comparefiles(walk, watch, out);
    EXPECT_TRUE(out.stopped);
    const std::vector<std::vector<std::string>> expected = {{"C:\\D\\BIG1.BIN", "C:\\D\\BIG2.BIN"}};
    EXPECT_EQ(named(walk, out), expected);
}

TEST_F(CompareFiles, NamesCallersCannotSee) {
    put("D/GOOD.ZIP", "g");
    put("D/A long name.zip", "long");
    put("D/Readme.txt", "one");
    put("D/README.TXT", "two");
    put("D/readme.txt", "three");
    std::filesystem::create_directories(root_ + "/D/Sub directory");
    walkdirectories({"C:\\D\\"}, walk);
    std::vector<std::string> seen;
    for (const contentfile& f : walk.files) seen.push_back(f.name);
    // The upper-case spelling is the one the program opens by that name.
    EXPECT_EQ(seen, (std::vector<std::string>{"GOOD.ZIP", "README.TXT"}));
    ASSERT_EQ(walk.unseen.size(), 4u);
    const std::string d = root_ + "/D/";
    EXPECT_EQ(walk.unseen[0].linuxpath, d + "A long name.zip");
    EXPECT_EQ(walk.unseen[0].dosname, "");
    EXPECT_EQ(walk.unseen[0].size, 4u);
    EXPECT_EQ(walk.unseen[1].linuxpath, d + "README.TXT");
    EXPECT_EQ(walk.unseen[2].linuxpath, d + "Readme.txt");
    EXPECT_EQ(walk.unseen[3].linuxpath, d + "readme.txt");
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(walk.unseen[k].dosname, "README.TXT");
}

TEST(ReportText, LinuxNamesInCp437) {
    struct textcase {
        std::string in, out;
    };
    const textcase cases[] = {
        {"plain.zip", "plain.zip"},
        {"caf\xC3\xA9.zip", "caf\x82.zip"},  // é
        {"\xE2\x94\x80line", "\xC4line"},    // a box-drawing line
        {"\xE4\xB8\xAD.txt", "?.txt"},       // no such character in CP437
        {"bad\xFF\xC3", "bad??"},            // no UTF-8
        {"\xC0\xAF", "??"},                  // an overlong slash
        {"new\nline\x7F", "new?line?"},      // control characters
    };
    for (const textcase& c : cases) EXPECT_EQ(cp437name(c.in), c.out) << c.in;
    EXPECT_EQ(printable(std::string("a\x1B[1mb\rc\x82", 9)), "a?[1mb?c\x82");
}

}  // namespace
