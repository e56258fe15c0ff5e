// The compiled ZADOR.HLP of this build, read back by the help viewer.
#include <filesystem>
#include <string>

#include "frame/mainmenu.h"
#include "hostcfg/boardfixture.h"
#include "kit/help.h"
#include "kit/menu.h"
#include "support/headless_fixture.h"

namespace {

using headless::ESC;
using headless::F1;
using headless::PGDN;
using headless::PGUP;

// Opens a copy of the built help file in the scratch directory and checks what helpview writes to
// the screen. Keys are queued before each call, because helpview reads them itself and returns
// only when one closes the page.
class HelpFile : public boardfixture {
  protected:
    void SetUp() override {
        boardfixture::SetUp();
        // Unit tests run in <build>/tests/unit/frame; the build puts ZADOR.HLP at its top.
        const auto built = olddir / "../../../ZADOR.HLP";
        ASSERT_TRUE(std::filesystem::exists(built)) << built << " (build the helpfile target)";
        std::filesystem::copy_file(built, pathof("ZADOR.HLP"));
        // The path has to be set before helpcheck, which opens the file and leaves its handle in
        // helphandle.
        std::strcpy(hlppath, "ZADOR.HLP");
        helpgeneral = 119;
        helpcheck();
        ASSERT_GE(helphandle, 0);
        headlesstap().clear();
    }
    void TearDown() override {
        // Closes the help file before the base fixture takes its directory away.
        helpclose();
        hlppath[0] = '\0';
        boardfixture::TearDown();
    }

    // Searches everything written since the last clear, not the present screen, so a page that has
    // been left still counts. Loops clear the tap for each number, or an earlier page could
    // satisfy the check.
    static bool shown(const std::string& text) {
        return headlesstap().find(text) != std::string::npos;
    }
};

}  // namespace

TEST_F(HelpFile, EveryHelpNumberOfTheProgramHasItsOwnPage) {
    std::vector<int> numbers = {65, 119};
    for (int n = 331; n <= 370; ++n) numbers.push_back(n);
    for (int n : numbers) {
        headlesstap().clear();
        headlesskeys({ESC});
        helpview(n);
        EXPECT_FALSE(shown("No help")) << n;
        EXPECT_TRUE(shown("01 of ")) << n;
        // No key left over means that the viewer really waited for Esc and took it.
        EXPECT_EQ(headlesskeysleft(), 0u) << n;
    }
}

// For the menu rows the number is 331 plus the item's number: item 2, Create Files List, has 333,
// and item 13, Undo last change, has 344.
TEST_F(HelpFile, MenuItemsShowTheirOwnTopic) {
    const struct {
        int number;
        const char* title;
    } cases[] = {
        {331, "Edit DIR Files"},
        {333, "Create Files List"},
        {340, "Choose DIR File Colorizer Colors"},
        {344, "Undo last change"},
        {65, "Choosing the colorizer colours"},
    };
    for (const auto& c : cases) {
        headlesstap().clear();
        headlesskeys({ESC});
        helpview(c.number);
        EXPECT_TRUE(shown(c.title)) << c.number;
        EXPECT_TRUE(shown("01 of 01")) << c.number;
        // The space after \xCD also ends the escape, which would otherwise take in any hex digits
        // that follow.
        EXPECT_TRUE(shown("           press F1 \xCD general help")) << c.number;
    }
}

TEST_F(HelpFile, TheGeneralHelpPagesForwardAndBack) {
    const unsigned before = headlessbeeps();
    // The pages visited are 1, 1, 2, 3, 3, 2: the first PgUp and the third PgDn have nowhere to
    // go.
    headlesskeys({PGUP, PGDN, PGDN, PGDN, PGUP, ESC});
    helpview(119);
    EXPECT_TRUE(shown("TLVFiler general help"));
    EXPECT_TRUE(shown("01 of 03"));
    EXPECT_TRUE(shown("02 of 03"));
    EXPECT_TRUE(shown("03 of 03"));
    EXPECT_TRUE(shown("Running without the menu"));
    EXPECT_EQ(headlessbeeps() - before, 2u);  // PgUp on the first page, PgDn on the last
}

TEST_F(HelpFile, NumbersWithoutATopicShowTheNoHelpPage) {
    headlesskeys({ESC});
    helpview(200);
    EXPECT_TRUE(shown("No help is written for this item yet."));
}

TEST_F(HelpFile, F1InTheMainMenuShowsTheItemsPage) {
    definemenus();
    // Two Downs reach the third item, F1 opens its page, the first Esc closes that page and the
    // second leaves the menu.
    headlesskeys({headless::DOWN, headless::DOWN, F1, ESC, ESC});
    runmenu(MAINMENU, MAINMENU_HELP, 0);
    EXPECT_TRUE(shown("One list of all files"));
    EXPECT_EQ(headlesskeysleft(), 0u);
}
