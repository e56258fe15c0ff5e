/*
 * Checks the message box: its size and place, the default prompt, the answer field, the saved
 * screen, and the plain output of a batch console. A caller empties the shared msgblk with
 * msgclear(), fills in the parts it wants and calls msgbox(), which draws the box and waits for a
 * key. Answers come back in msgblk.answer and keystate. Keys must be queued before the call, since
 * msgbox() does not return without one on an interactive screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fields.h"
#include "kit/forms.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "platform/console.h"
#include "support/headless_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// A refused allocation must come back as null here, not end the test.
extern "C" const char* __asan_default_options() {
    // AddressSanitizer asks for this at startup. Without the option it would stop the program on
    // the huge request below instead of letting zalloc() see a null.
    return "allocator_may_return_null=1";
}
#endif

namespace {

using namespace headless;
using MsgboxTest = HeadlessFixture;

TEST_F(MsgboxTest, OneLineBoxSizesItselfAndAddsThePrompt) {
    std::string line(50, 'm');
    msgclear();
    msgblk.autosize = 1;
    msgblk.line1 = {18, line.c_str(), 0x0F};
    keys({charkey('x')});
    msgbox();
    // The 50 characters start at 39 - 25 = 14 and end at 63, with a blank on each side and the
    // frame at 12 and 67. The prompt comes two rows below the line, and the frame lies two rows
    // above the line and two below the prompt.
    EXPECT_EQ(text(12, 16, 1), "\xDA");
    EXPECT_EQ(text(67, 16, 1), "\xBF");
    EXPECT_EQ(text(12, 22, 1), "\xC0");
    EXPECT_EQ(text(67, 22, 1), "\xD9");
    EXPECT_EQ(text(13, 18, 52), " " + line + " ");
    EXPECT_EQ(attr(14, 18), 0x0F);
    EXPECT_EQ(text(27, 20, 25), "press any key to continue");
    EXPECT_EQ(attr(27, 20), uicolors[13]);
    EXPECT_EQ(msgblk.prompt.row, 20) << "the default prompt stays in the block";
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(MsgboxTest, AnswerFieldWithALongLabel) {
    std::string label(64, 'L');
    struct answercase {
        std::vector<uint16_t> keys;
        char answer;
        int16_t state;
    };
    // Esc and a confirmed N leave the same answer, so only keystate tells them apart. A lower-case
    // y is stored as Y; a refused q beeps and leaves the preset N for Enter to accept.
    const answercase cases[] = {
        {{ESC}, 'N', KS_ESC},
        {{charkey('y'), ENTER}, 'Y', KS_ENTER},
        {{charkey('q'), ENTER}, 'N', KS_ENTER},
    };
    for (const answercase& c : cases) {
        msgclear();
        msgblk.autosize = 1;
        msgblk.ansrow = 20;
        msgblk.anslabel = label.c_str();
        msgblk.answer[0] = 'N';
        msgblk.answers = yesnochars;
        keys(c.keys);
        msgbox();
        EXPECT_EQ(text(3, 18, 1), "\xDA");
        EXPECT_EQ(text(76, 22, 1), "\xD9");
        EXPECT_EQ(text(5, 20, 64), label);
        EXPECT_EQ(text(70, 20, 3), "? " + std::string(1, c.answer));
        EXPECT_EQ(msgblk.answer[0], c.answer);
        EXPECT_EQ(msgblk.answer[1], '\0');
        EXPECT_EQ(keystate, c.state);
        EXPECT_EQ(headlesskeysleft(), 0u);
    }
    EXPECT_EQ(beeps(), 1u) << "Q is no answer";
}

TEST_F(MsgboxTest, SavedScreenAndCursorComeBack) {
    printat(14, 18, "under the box", 0x07);
    cursorat(4, 9);
    uint8_t before[SCREEN_SAVE_BYTES];
    savescreen(before);
    msgclear();
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgblk.line1 = {18, "Saved", 0x0F};
    keys({ENTER});
    msgbox();
    uint8_t after[SCREEN_SAVE_BYTES];
    savescreen(after);
    // 3998 bytes are 1999 cells of two bytes each, which leaves out the bottom-right cell that a
    // restore does not redraw. The explicit length keeps a zero byte from ending the comparison
    // early.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(after), 3998),
              std::string(reinterpret_cast<char*>(before), 3998));
    EXPECT_EQ(cursorcol(), 4);
    EXPECT_EQ(cursorrow(), 9);
}

TEST_F(MsgboxTest, FixedGeometryAndAWideTextStayOnTheScreen) {
    msgclear();
    msgblk.left = 4;
    msgblk.right = 75;
    msgblk.top = 14;
    msgblk.bottom = 22;
    msgblk.line1 = {16, "Fixed", 0x0F};
    keys({ENTER});
    msgbox();
    EXPECT_EQ(text(4, 14, 1), "\xDA");
    EXPECT_EQ(text(75, 22, 1), "\xD9");
    EXPECT_EQ(text(37, 16, 5), "Fixed");

    std::string wide(90, 'w');
    // Without this the fixed corners and the prompt stored by the first box would still be in the
    // block.
    msgclear();
    msgblk.autosize = 1;
    msgblk.line1 = {18, wide.c_str(), 0x0F};
    keys({ENTER});
    msgbox();
    EXPECT_EQ(text(0, 18, 80), std::string(80, 'w'));
    EXPECT_EQ(row(24)[0], ' ') << "the screen did not scroll";
}

TEST_F(MsgboxTest, ZallocGivesZeroedMemoryOrSaysWhyNot) {
    auto* block = static_cast<unsigned char*>(zalloc(64));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], 0);
    free(block);
    keys({ENTER});
    cleartap();
    // Half the address space cannot be had, so the request fails. zalloc() then shows a message
    // box, which takes the queued Enter before null is returned.
    EXPECT_EQ(zalloc(static_cast<size_t>(-1) / 2), nullptr);
    EXPECT_NE(tap().find("Insufficient memory to perform requested operation"), std::string::npos);
    EXPECT_EQ(headlesskeysleft(), 0u);
}

}  // namespace

// Opens the batch console itself instead of using the fixture. No key is queued: msgbox() must
// return without waiting, and print neither frame, prompt nor escape sequences, even with save
// set.
TEST(MsgboxBatchTest, UnattendedRunsGetTheMessageAsPlainLines) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(consoleopen(consolekind::batch), 0);
    msgclear();
    msgblk.autosize = 1;
    msgblk.save = 1;
    msgblk.line1 = {16, "Listing is too long to sort", 0x0C};
    msgblk.line2 = {18, "C:\\TOLVANE\\DIRS\\UTILS", 0x0C};
    msgbox();
    consoleclose();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Listing is too long to sort\nC:\\TOLVANE\\DIRS\\UTILS\n");
}
