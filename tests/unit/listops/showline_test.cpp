#include <string>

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
        EXPECT_EQ(text(2, 18, 10), "message 15");
    }
    outcontinue = 1;
    outlines = 0;
    keys({headless::ESC});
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
    EXPECT_EQ(outlines, 0);
}

}  // namespace
