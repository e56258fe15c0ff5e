/*
 * Drives the two message writers, showline and scrollout, through full pages of output and checks
 * when they stop for a key. Both depend on shared counters and flags (outlines, outcontinue,
 * outabort) that outlive a call, so the tests set the ones they rely on first. A pause is
 * recognised by a queued key having been consumed.
 */
#include <string>
#include <vector>

#include "listops/scrollout.h"
#include "listops/showline.h"
#include "listopsboard.h"

namespace {

class ShowLine : public ListopsBoard {};

TEST_F(ShowLine, PausesAtTheFifteenthMessageUnlessContinuous) {
    struct pausecase {
        uint16_t key;
        uint8_t abort;
        uint8_t continuous;
    };
    for (const pausecase& c :
         {pausecase{headless::charkey('x'), 0, 0}, pausecase{headless::charkey('c'), 0, 1},
          pausecase{headless::ESC, 1, 0}}) {
        outlines = 0;
        outabort = 0;
        outcontinue = 0;
        keys({c.key});
        for (int n = 1; n <= 14; ++n) showline(("message " + std::to_string(n)).c_str(), 10);
        EXPECT_EQ(headlesskeysleft(), 1u) << "no pause before the fifteenth";
        cleartap();
        showline("message 15", 10);
        EXPECT_EQ(headlesskeysleft(), 0u);
        EXPECT_NE(tap().find("press any key to continue"), std::string::npos);
        EXPECT_NE(tap().find("(C = continuous)"), std::string::npos);
        EXPECT_EQ(outabort, c.abort);
        EXPECT_EQ(outcontinue, c.continuous);
        // Holds for the ESC case too: the message that met the pause is still written, although
        // outabort is now set.
        EXPECT_EQ(text(2, 18, 10), "message 15");
    }
    outcontinue = 1;
    outlines = 0;
    keys({headless::ESC});
    // Forty messages would pass the fifteenth-message limit more than once, yet the queued ESC
    // must stay unread.
    for (int n = 1; n <= 40; ++n) showline("more", 10);
    EXPECT_EQ(headlesskeysleft(), 1u) << "continuous output never pauses";
}

TEST_F(ShowLine, NinetyNineForcesThePlainPause) {
    outlines = 99;
    outcontinue = 0;
    keys({headless::charkey('x')});
    cleartap();
    showline("", 0);
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_NE(tap().find("press any key to continue"), std::string::npos);
    EXPECT_EQ(tap().find("(C = continuous)"), std::string::npos);
    EXPECT_EQ(outlines, 1) << "the blank line after the pause is the first of the next page";
}

// Every message written since one pause is still on the screen when the next pause
// comes: none scrolls away unseen. `top`-`bottom` are the rows the messages stay on.
template <class Write>
void everymessageseen(Write write, int top, int bottom) {
    headlesskeys(std::vector<uint16_t>(20, headless::charkey('x')));
    std::vector<std::string> unseen;
    int pauses = 0;
    for (int n = 1; n <= 70; ++n) {
        std::vector<std::string> rows;
        // The screen is copied before the write, because a write that pauses goes on to print and
        // may scroll the evidence away.
        for (int row = top; row <= bottom; ++row) rows.push_back(headlessrow(row));
        const size_t keysbefore = headlesskeysleft();
        // The closing period keeps "message 1." from being found inside "message 10.".
        const std::string message = "message " + std::to_string(n) + ".";
        write(message.c_str());
        if (headlesskeysleft() == keysbefore) {
            unseen.push_back(message);
            continue;
        }
        ++pauses;
        for (const std::string& m : unseen) {
            bool shown = false;
            for (const std::string& row : rows) shown = shown || row.find(m) != std::string::npos;
            EXPECT_TRUE(shown) << m << " scrolled away before pause " << pauses;
        }
        // The message that caused the pause is printed after it, so it opens the next page and
        // must be visible at the next pause.
        unseen = {message};
    }
    // Without any pause the visibility check above would never run and the test would pass
    // emptily.
    EXPECT_GE(pauses, 3);
}

TEST_F(ShowLine, NoMessageScrollsAwayUnseen) {
    outlines = 0;
    outcontinue = 0;
    everymessageseen([](const char* m) { showline(m, 10); }, 5, 18);
    outlines = 0;
    defrec.nonstop = 0;
    everymessageseen([](const char* m) { scrollout(m, 10); }, 3, 21);
}

}  // namespace
