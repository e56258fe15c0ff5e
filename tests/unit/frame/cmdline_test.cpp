/*
 * Checks how the command line chooses between menu and batch mode, and how batch mode runs its
 * switches. The fixture puts recording functions in place of the real operations, so a test sees
 * which ones ran, in what order and with which word after the ";". The parser works through
 * globals such as retrylimit, batchmode, coloword and defrec, which the fixture sets before each
 * test. Arguments are changed in place, so tests pass writable copies.
 */
#include "frame/cmdline.h"

#include <string>
#include <vector>

#include "fileio/progstate.h"
#include "frame/companion.h"
#include "frame/program.h"
#include "hostcfg/defaults.h"
#include "listops/dupscan.h"
#include "listops/sortcolorize.h"
#include "support/headless_fixture.h"

namespace {

std::vector<std::string> ran;        // the switch operations in the order they ran
std::vector<std::string> words;      // coloword as /COLO saw it
std::vector<std::string> scanwords;  // scanword as /SCAN saw it

void recordcolo() {
    ran.emplace_back("COLO");
    // Copied during the run, because runswitch sets coloword back to null before it returns.
    words.emplace_back(coloword != nullptr ? coloword : "(none)");
}
void recordlist() {
    ran.emplace_back("LIST");
}
void recordscan() {
    ran.emplace_back("SCAN");
    scanwords.emplace_back(scanword != nullptr ? scanword : "(none)");
}
void recordadd() {
    ran.emplace_back("ADD");
}

// argv as main gets it: writable strings, the program's name first.
struct commandline {
    explicit commandline(const std::vector<std::string>& args) : text({"tlvfiler"}) {
        text.insert(text.end(), args.begin(), args.end());
        for (std::string& arg : text) argv.push_back(arg.data());
    }
    int argc() const { return static_cast<int>(argv.size()); }
    std::vector<std::string> text;
    std::vector<char*> argv;
};

class CommandLine : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The tables are global, so the real operations are kept here for TearDown to put back;
        // otherwise later tests would run the recorders.
        std::copy(std::begin(switchops), std::end(switchops), saved);
        switchops[0] = recordcolo;
        switchops[1] = recordlist;
        switchops[2] = recordscan;
        savedadd = addswitch;
        addswitch = recordadd;
        ran.clear();
        words.clear();
        retrylimit = RETRY_UNLIMITED;
        batchmode = 0;
        setdefaults(&defrec);
    }
    void TearDown() override {
        std::copy(std::begin(saved), std::end(saved), switchops);
        addswitch = savedadd;
        retrylimit = RETRY_UNLIMITED;
        batchmode = 0;
        HeadlessFixture::TearDown();
    }
    switchop saved[SWITCH_COUNT] = {};
    switchop savedadd = nullptr;
};

}  // namespace

// The switches are taken from right to left. /RETRY:N gives a limit of N + 3, so 2 gives 5 and no
// number gives 3; of two, the leftmost counts, so 1 before 7 gives 4. Longer words still match, as
// /COLORIZE runs COLO, but /ADD must match exactly up to a ";", so /ADDS runs nothing. 65532 + 3
// is 65535, the top of 16 bits, and leaves no limit.
TEST_F(CommandLine, SwitchesRunLastFirstWithTheRetryLimit) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> ran;
        uint16_t retrylimit;
    } cases[] = {
        {{"/COLO", "/LIST", "/SCAN"}, {"SCAN", "LIST", "COLO"}, RETRY_UNLIMITED},
        {{"/LIST", "/COLO"}, {"COLO", "LIST"}, RETRY_UNLIMITED},
        {{"/RETRY:2", "/SCAN"}, {"SCAN"}, 5},
        {{"/retry:2", "/scan"}, {"SCAN"}, 5},
        {{"/RETRY", "/SCAN"}, {"SCAN"}, 3},
        {{"/RETRY:1", "/LIST", "/RETRY:7"}, {"LIST"}, 4},
        {{"/RETRYING:0"}, {}, 3},
        {{"/RETRY:65532"}, {}, RETRY_UNLIMITED},
        {{"/COLORIZE", "/LIS"}, {"COLO"}, RETRY_UNLIMITED},
        {{"/zador"}, {}, RETRY_UNLIMITED},
        {{"/zador", "/SCAN"}, {"SCAN"}, RETRY_UNLIMITED},
        {{"SCAN", "LIST"}, {}, RETRY_UNLIMITED},
        {{"/"}, {}, RETRY_UNLIMITED},
        {{"/COLO;SORT", "/ADD"}, {"ADD", "COLO"}, RETRY_UNLIMITED},
        {{"/add", "/ADD;X", "/ADDS", "/AD", "ADD"}, {"ADD", "ADD"}, RETRY_UNLIMITED},
    };
    for (const auto& c : cases) {
        ran.clear();
        retrylimit = RETRY_UNLIMITED;
        // Built anew for each case, since runbatch upper-cases the arguments it is given.
        commandline line(c.args);
        ASSERT_FALSE(menumode(line.argc(), line.argv.data()));
        runbatch(line.argc(), line.argv.data());
        EXPECT_EQ(ran, c.ran) << line.text[1];
        EXPECT_EQ(retrylimit, c.retrylimit) << line.text[1];
        EXPECT_EQ(batchmode, 1);
    }
}

// The comparison is exact and looks at the first argument alone: /zador in lower case and /ZADOR
// in second place both mean batch mode.
TEST_F(CommandLine, TheMenuRunsForNoArgumentOrZadorFirst) {
    const struct {
        std::vector<std::string> args;
        bool menu;
    } cases[] = {
        {{}, true},          {{"/ZADOR"}, true},           {{"/ZADOR", "/SCAN"}, true},
        {{"/zador"}, false}, {{"/SCAN", "/ZADOR"}, false}, {{"SCAN"}, false},
    };
    for (const auto& c : cases) {
        commandline line(c.args);
        EXPECT_EQ(menumode(line.argc(), line.argv.data()), c.menu)
            << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST_F(CommandLine, TheWordAfterColoReachesTheSort) {
    const struct {
        std::string arg;
        std::string word;
    } cases[] = {
        {"/COLO;SORT", "SORT"},
        {"/colo;sort", "SORT"},
        {"/COLO", "(none)"},
        {"/COLO;NOSORT;SORT", "NOSORT"},
    };
    for (const auto& c : cases) {
        words.clear();
        std::string arg = c.arg;
        runswitch(arg.data());
        ASSERT_EQ(words.size(), 1u) << c.arg;
        EXPECT_EQ(words[0], c.word) << c.arg;
        EXPECT_EQ(coloword, nullptr);
    }
}

TEST_F(CommandLine, TheWordAfterScanReachesTheScan) {
    const struct {
        std::string arg;
        std::vector<std::string> word;
    } cases[] = {
        {"/SCAN;SAME", {"SAME"}},
        {"/scan;same", {"SAME"}},
        {"/SCAN", {"(none)"}},
        {"/COLO;SAME", {}},
    };
    for (const auto& c : cases) {
        scanwords.clear();
        std::string arg = c.arg;
        runswitch(arg.data());
        EXPECT_EQ(scanwords, c.word) << c.arg;
        EXPECT_EQ(scanword, nullptr);
    }
}

TEST_F(CommandLine, ASwitchSetsNonstopInTheLiveRecordOnly) {
    // Makes both records equal, so that a nonstop of 0 in defsaved afterwards proves the switch
    // changed defrec alone. The slash is enough to set it, even for an unknown switch; a word
    // without one changes nothing.
    defsaved = defrec;
    std::string plain = "SCAN";
    runswitch(plain.data());
    EXPECT_EQ(defrec.nonstop, 0);
    EXPECT_TRUE(ran.empty());

    std::string unknown = "/XYZ";
    runswitch(unknown.data());
    EXPECT_EQ(defrec.nonstop, 1);
    EXPECT_EQ(defsaved.nonstop, 0);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandLine, SwitchesAreUpperCasedInPlace) {
    commandline line({"/list;x", "scan"});
    runbatch(line.argc(), line.argv.data());
    EXPECT_STREQ(line.argv[1], "/LIST;X");  // only the copy is cut at the ";"
    // An argument without a slash is no switch and keeps its case.
    EXPECT_STREQ(line.argv[2], "scan");
    EXPECT_EQ(ran, std::vector<std::string>{"LIST"});
}

TEST_F(CommandLine, BatchModeDrawsTheFrameWithBothTitles) {
    titleline[0] = "First title";
    titleline[1] = "Second title";
    // No switch runs for this word, so the frame comes from batch mode itself.
    commandline line({"NOTHING"});
    runbatch(line.argc(), line.argv.data());
    EXPECT_NE(row(1).find("First title"), std::string::npos);
    EXPECT_NE(row(2).find("Second title"), std::string::npos);
    EXPECT_EQ(static_cast<uint8_t>(row(0)[0]), 0xC9);  // the double frame's corner
}

// The name selects the edition in upper or lower case and behind either kind of path separator,
// but DAVERUR, one letter short, does not.
TEST(companion, TheEditionFollowsTheProgramName) {
    const struct {
        std::string progname;
        uint8_t edition;
        const char* companion;
    } cases[] = {
        {"/usr/bin/tlvfiler", 0, "ZADOR.EXE"},
        {"C:\\TOLVANE\\DAVERURE.EXE", 1, "QRZOR.EXE"},
        {"./daverure-tlvfiler", 1, "QRZOR.EXE"},
        {"DAVERUR", 0, "ZADOR.EXE"},
    };
    for (const auto& c : cases) {
        std::string name = c.progname;
        noteedition(name.data());
        EXPECT_EQ(qrzedition, c.edition) << c.progname;
        EXPECT_STREQ(companionname(), c.companion) << c.progname;
    }
    // This test has no fixture to restore the global, so it does so itself.
    qrzedition = 0;
}
