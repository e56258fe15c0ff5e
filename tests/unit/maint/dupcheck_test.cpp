/*
 * Runs the duplicate check over scratch listings and compares the files it leaves byte for byte. A
 * test writes the listing and the work list changed.lst, queues the replies, and then calls
 * dupcheck(), which takes its keys from that queue. The captured output shows how often the
 * question was asked, and an empty key queue shows that each scripted reply was used. The last
 * test calls askdupkeep() directly with two records built in memory.
 */
#include "maint/dupcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostcfg/defaults.h"
#include "listops/showline.h"
#include "maint/askdupkeep.h"
#include "maint/selectboard.h"

namespace {

const char* const QUESTION = "Found Duplicate File Names!";

class dupchecks : public selectboard {
  protected:
    // The base SetUp runs first, so that the settings below are laid over its state. Colorizing is
    // off here, and the work list test turns it on for itself.
    void SetUp() override {
        selectboard::SetUp();
        defrec.colorize = 0;
        outcontinue = 1;  // no pauses between the messages
        outlines = 0;
    }

    // Puts CR LF after the last line too, so the result compares with a whole listing file.
    static std::string lines(const std::vector<std::string>& all) {
        std::string text;
        for (const std::string& line : all) text += line + "\r\n";
        return text;
    }
};

TEST_F(dupchecks, EachReplyKeepsTheEntriesItNames) {
    const std::string head = "Heading of the listing";
    const std::string first = entry("DUP.ZIP", 100, "01-02-93", "First copy");
    const std::string more = "                                 | more about the first";
    const std::string other = entry("OTHER.ZIP", 200, "01-02-93", "Another file");
    const std::string second = entry("DUP.ZIP", 300, "03-04-94", "Second copy");
    struct replycase {
        std::vector<uint16_t> keys;
        std::vector<std::string> kept;
    };
    // Dropping an entry takes its secondary line along: reply 2 leaves three of the five lines,
    // while reply 1 loses only the second copy and leaves four.
    const std::vector<replycase> cases = {
        {{'1', headless::ENTER}, {head, first, more, other}},
        {{'2', headless::ENTER}, {head, other, second}},
        {{headless::ENTER}, {head, first, more, other}},  // the default reply is 1
        {{'3', headless::ENTER}, {head, first, more, other, second}},
        {{headless::ESC}, {head, first, more, other, second}},
    };
    for (const replycase& rc : cases) {
        SCOPED_TRACE(rc.kept.size());
        // The question count below is for one round, so the tap is emptied first. The listing is
        // written again because the round before may have dropped lines from it.
        cleartap();
        writefile("L1", {head, first, more, other, second});
        writefile("changed.lst", {"C:\\L1 0"});
        headlesskeys(rc.keys);
        dupcheck();
        EXPECT_EQ(readfile("L1"), lines(rc.kept));
        EXPECT_EQ(count(tap(), QUESTION), 1u);
        // Five lines kept means that nothing was dropped, and just those rounds must report that
        // no changes were made.
        EXPECT_EQ(tap().find("No changes made") != std::string::npos, rc.kept.size() == 5);
        EXPECT_EQ(headlesskeysleft(), 0u);
    }
    EXPECT_NE(tap().find("Check Dupe: C:\\L1"), std::string::npos);
}

TEST_F(dupchecks, ThreeAlikeTheFirstMeetsBothOthersEvenOnceDropped) {
    const std::string a = entry("SAME.ZIP", 1, "01-02-93", "A");
    const std::string b = entry("SAME.ZIP", 2, "01-02-93", "B");
    const std::string c = entry("SAME.ZIP", 3, "01-02-93", "C");
    struct threecase {
        std::vector<uint16_t> keys;
        size_t questions;
        std::vector<std::string> kept;
    };
    const std::vector<threecase> cases = {
        // A-B: keep B (A dropped); A-C still asked: keep A, which drops C; B-C not asked.
        {{'2', headless::ENTER, '1', headless::ENTER}, 2, {b}},
        // A-B and A-C keep both; then B-C.
        {{'3', headless::ENTER, '3', headless::ENTER, '2', headless::ENTER}, 3, {a, c}},
        // A-B drops B, which is not compared again; A-C keep both.
        {{'1', headless::ENTER, '3', headless::ENTER}, 2, {a, c}},
    };
    for (const threecase& tc : cases) {
        // The three sizes and descriptions differ, so the lines left in L1 tell which of the
        // equally named entries survived.
        SCOPED_TRACE(tc.questions);
        cleartap();
        writefile("L1", {a, b, c});
        writefile("changed.lst", {"C:\\L1 0"});
        headlesskeys(tc.keys);
        dupcheck();
        EXPECT_EQ(count(tap(), QUESTION), tc.questions);
        EXPECT_EQ(readfile("L1"), lines(tc.kept));
        EXPECT_EQ(headlesskeysleft(), 0u);
    }
}

TEST_F(dupchecks, ReadsOnlyTheListingRecordsOfTheWorkList) {
    mkdir("UP");
    const std::vector<std::string> upload = {entry("TWICE.ZIP", 1, "01-02-93", "One"),
                                             entry("TWICE.ZIP", 2, "01-02-93", "Two")};
    writefile("UP/PUBUP", upload);
    writefile("PLAIN", {entry("ONCE.ZIP", 1, "01-02-93", "Only one")});
    // The records starting with --, == and =+ and the empty one are passed over, which leaves two
    // listings to check.
    writefile("changed.lst", {"-- C:\\FILES\\GONE.ZIP", "== C:\\FILES\\A.ZIP to C:\\FILES\\B.ZIP",
                              "=+ C:\\FILES\\C.ZIP to C:\\OTHER\\C.ZIP", "",
                              "C:\\UP\\PUBUP  *nc* 0", "C:\\PLAIN 1"});
    defrec.colorize = 1;
    // One reply is enough: PUBUP holds the only pair, and PLAIN must ask nothing.
    headlesskeys({'1', headless::ENTER});
    dupcheck();
    const std::string shown = screenrows();
    EXPECT_EQ(count(shown, "Check Dupe: "), 2u);
    EXPECT_NE(shown.find("Check Dupe: C:\\UP\\PUBUP "), std::string::npos);
    EXPECT_NE(shown.find("Check Dupe: C:\\PLAIN "), std::string::npos);
    EXPECT_EQ(readfile("UP/PUBUP"), lines({upload[0]}));
    // The colorized copy is written with the listing, whatever the work list's marker.
    EXPECT_TRUE(std::filesystem::exists(root_ + "/UP/PUBUPG"));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/PLAING"));  // nothing changed there
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(dupchecks, QuestionShowsBothEntries) {
    fileentry first{};
    first.kind = LINE_ENTRY;
    std::snprintf(first.ent.name, sizeof first.ent.name, "DUP.ZIP");
    first.ent.size = 123;
    // As a packed DOS date, 0x1A22 holds year 13 counted from 1980, month 1 and day 2.
    first.ent.date = 0x1A22;  // 01-02-93
    std::snprintf(first.ent.desc, sizeof first.ent.desc, "%s", std::string(45, 'd').c_str());
    // The copy carries over the kind and the size, which is why both lines below show 123.
    fileentry second = first;
    std::snprintf(second.ent.name, sizeof second.ent.name, "DUPE.ZIP");
    second.ent.date = DATE_OFFLINE;
    std::snprintf(second.ent.desc, sizeof second.ent.desc, "Short");
    headlesskeys({'2', headless::ENTER});
    EXPECT_EQ(askdupkeep(first, second), 2);
    // Both descriptions get the room left by the first name: 50 - 7 characters.
    const std::string line1 = "1) DUP.ZIP      123 01-02-93 " + std::string(43, 'd');
    // Short and 38 blanks fill 43 columns. The second name, at 8 characters, would have left only
    // 42.
    const std::string line2 = "2) DUPE.ZIP      123 OFF-LINE Short" + std::string(38, ' ');
    EXPECT_NE(tap().find(line1), std::string::npos);
    EXPECT_NE(tap().find(line2), std::string::npos);
    EXPECT_NE(tap().find("Keep which one?  (type 1 or 2, ESC to keep both)"), std::string::npos);
    // The box is gone again.
    EXPECT_EQ(headlessrow(15).find(QUESTION), std::string::npos);
}

}  // namespace
