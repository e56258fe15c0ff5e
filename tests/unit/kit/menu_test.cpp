/*
 * Drives the text menus with scripted keys and checks the screen, the cursor and the order in
 * which actions ran. A test builds its menus with define(), queues keys, then calls runmenu(),
 * which reads the queue and runs the chosen item's action. That action is record(): it logs
 * menuitem in calls and sets keystate from endings, which steers what the menu does next. Both
 * vectors are shared between tests, so SetUp() empties them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fields.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/video.h"
#include "support/headless_fixture.h"

namespace {

using namespace headless;

// What the actions saw, and the keystate each call ends with (0 once the script is used up).
std::vector<int> calls;
std::vector<int16_t> endings;

void record() {
    calls.push_back(menuitem);
    keystate = endings.empty() ? int16_t{KS_NONE} : endings.front();
    if (!endings.empty()) endings.erase(endings.begin());
}

class MenuTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        calls.clear();
        endings.clear();
    }
    // Items go into one table shared by the menus, so the order of define() calls matters: two
    // items for menu 0, then seven for menu 1, take places 0 to 1 and 2 to 8. menuitem, however,
    // counts from 0 within its menu.
    static void define(int menu, int repeat, int count) {
        defmenu(menu, repeat, "Test Menu", "left", "right");
        for (int i = 0; i < count; ++i)
            additem(menu, ("Item " + std::to_string(i)).c_str(), record);
    }
};

TEST_F(MenuTest, LettersChooseItemsOfAOneColumnMenu) {
    define(0, 0, 6);
    // Letters work in either case: 'f' runs item 5 and 'B' item 1, while 'G' would be item 6 of a
    // menu that ends at 5 and runs nothing.
    keys({charkey('f'), charkey('G'), charkey('B'), ESC});
    runmenu(0, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{5, 1}));
    EXPECT_EQ(keystate, KS_ESC);
    EXPECT_EQ(getshape(), 1);
}

TEST_F(MenuTest, ArrowsMoveTheBarAndWrap) {
    define(0, 0, 3);
    define(1, 0, 7);
    // Positions count along the rows. Seven items in three columns stand as 0 1 2, 3 4 5 and 6, so
    // Down adds 3 and Up subtracts 3. A result outside the menu wraps: 4 + 3 = 7 gives 0, and 1 -
    // 3 = -2 gives 6.
    struct movecase {
        int menu, style, from, key, to;
    };
    const movecase cases[] = {
        {1, 1, 5, KEY_DOWN, 0}, {1, 1, 1, KEY_UP, 6},    {1, 1, 4, KEY_DOWN, 0},
        {1, 1, 2, KEY_DOWN, 5}, {1, 1, 6, KEY_RIGHT, 0}, {1, 1, 0, KEY_LEFT, 6},
        {0, 0, 2, KEY_DOWN, 0}, {0, 0, 0, KEY_UP, 2},    {0, 0, 1, KEY_HOME, 0},
        {0, 0, 0, KEY_END, 2},  {0, 0, 1, KEY_INS, 1},
    };
    for (const movecase& c : cases) {
        menustate s{c.menu,           c.style,         c.style ? 22 : 35,
                    c.style ? 7 : 23, c.style ? 3 : 1, c.menu ? 7 : 3,
                    c.from,           c.key,           1};
        menukey(&s, 0);
        EXPECT_EQ(s.position, c.to) << "menu " << c.menu << " from " << c.from << " key " << c.key;
    }
    EXPECT_EQ(beeps(), 0u);
    menustate s{0, 0, 35, 23, 1, 3, 1, KEY_F2, 1};
    menukey(&s, 0);
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(s.position, 1);
}

TEST_F(MenuTest, ThreeColumnMenuRunsTheChosenItem) {
    define(0, 0, 2);
    define(1, 0, 7);
    // Five times Right goes from 0 to 5, Down wraps to 0 and Enter runs it. The bar stays there,
    // so Right and Up lead over 1 to 6 for the second Enter.
    keys({RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, DOWN, ENTER, RIGHT, UP, ENTER, ESC});
    runmenu(1, 0, 1);
    EXPECT_EQ(calls, (std::vector<int>{0, 6}));
    EXPECT_EQ(menus[1].first, 2);
    EXPECT_EQ(menus[1].last, 8);
}

TEST_F(MenuTest, DigitsAskForTheConferenceNumber) {
    define(1, 0, 7);
    // The typed number counts from 1, so 7 runs item 6. The Enter after each number belongs to the
    // prompt.
    keys({charkey('7'), ENTER, charkey('1'), charkey('2'), ENTER, charkey('0'), ENTER, ESC});
    runmenu(1, 0, 1);
    EXPECT_EQ(calls, (std::vector<int>{6})) << "12 and 0 are no items";
    EXPECT_NE(tap().find("Conference Number ?"), std::string::npos);
    EXPECT_EQ(text(51, 5, 23).find("Conference"), std::string::npos) << "the prompt is cleared";
}

TEST_F(MenuTest, AskconfAddsToTheDigitAlreadyTyped) {
    keys({charkey('4'), ENTER});
    // The argument is the digit that opened the prompt: 3 * 10 + 4 = 34. It comes back as typed,
    // not as an item index.
    EXPECT_EQ(askconf(3), 34);
    EXPECT_EQ(text(51, 5, 23), std::string(23, ' '));
    EXPECT_EQ(attr(60, 5), uicolors[10]);
}

TEST_F(MenuTest, DisabledItemsOnlyBeep) {
    define(0, 0, 3);
    itemenabled[1] = 0;
    // B beeps but still moves the bar to item 1, so Down reaches item 2 for Enter. From item 0,
    // Down would stop on the disabled item and Enter would run nothing.
    keys({charkey('B'), DOWN, ENTER, ESC});
    runmenu(0, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(MenuTest, PageSequenceRunsNeighbours) {
    define(0, 1, 3);
    // C runs, PgDn on the last item runs it again, then PgUp goes to B, which ends with Esc.
    endings = {KS_PGDN, KS_PGUP, KS_ESC};
    keys({charkey('C'), ESC});
    runmenu(0, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(keystate, KS_ESC);
}

TEST_F(MenuTest, PgUpOnTheFirstPageLeavesTheMenu) {
    define(0, 1, 3);
    endings = {KS_PGUP};
    keys({charkey('A'), ESC});
    runmenu(0, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{0}));
    EXPECT_EQ(keystate, KS_PGUP);
    // The Esc is still queued because runmenu() returned on the PgUp itself; the keystate tells
    // the caller why.
    EXPECT_EQ(headlesskeysleft(), 1u);
}

TEST_F(MenuTest, PageSequenceStopsBeforeADisabledItem) {
    define(0, 1, 3);
    itemenabled[1] = 0;
    endings = {KS_PGDN};
    keys({charkey('A'), ESC});
    runmenu(0, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{0}));
}

TEST_F(MenuTest, EnteredWithPgUpOrPgDnChoosesAtOnce) {
    define(0, 0, 4);
    // keystate is an input too: a PgUp left over from before the call runs the last item, 3, and a
    // PgDn the first, 0.
    keystate = KS_PGUP;
    keys({ESC});
    runmenu(0, 0, 0);
    keystate = KS_PGDN;
    keys({ESC});
    runmenu(0, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{3, 0}));
}

TEST_F(MenuTest, MenuScreenLayout) {
    titleline[0] = "Program Title";
    titleline[1] = "Notice";
    define(0, 0, 2);
    define(1, 0, 4);
    keys({ESC});
    runmenu(0, 0, 0);
    // Centred text starts at column 39 minus half its length, rounded down: 9 characters give 39 -
    // 4 = 35, and the 13 of the program title 39 - 6 = 33.
    EXPECT_EQ(text(35, 5, 9), "Test Menu");
    EXPECT_EQ(attr(35, 5), uicolors[4]);
    EXPECT_EQ(text(6, 5, 4), "left");
    EXPECT_EQ(text(69, 5, 5), "right");
    EXPECT_EQ(text(21, 8, 9), "A  Item 0");
    EXPECT_EQ(text(21, 9, 9), "B  Item 1");
    EXPECT_EQ(text(6, 6, 68), std::string(68, '\xC4'));
    EXPECT_EQ(text(6, 23, 68),
              "   Use arrow keys to move bar, press ENTER to select, ESC to exit   ");
    EXPECT_EQ(text(33, 1, 13), "Program Title");
    EXPECT_EQ(text(5, 4, 1), "\xD6");
    keys({ESC});
    runmenu(1, 0, 1);
    EXPECT_EQ(text(7, 8, 6), "Item 0");
    EXPECT_EQ(text(30, 8, 6), "Item 1");
    EXPECT_EQ(text(53, 8, 6), "Item 2");
    EXPECT_EQ(text(7, 9, 6), "Item 3");
}

TEST_F(MenuTest, MenuScreenColours) {
    define(0, 0, 3);
    itemenabled[2] = 0;
    keys({DOWN, DOWN, ESC});
    runmenu(0, 0, 0);
    EXPECT_EQ(attr(21, 8), uicolors[5]) << "letters of enabled items";
    EXPECT_EQ(attr(23, 8), uicolors[5]) << "the bar has left the first item";
    EXPECT_EQ(attr(21, 10), uicolors[8]) << "a disabled item";
    EXPECT_EQ(attr(22, 10), uicolors[8]);
    for (int col : {23, 57}) EXPECT_EQ(attr(col, 10), uicolors[9]) << "bar on a disabled item";
    EXPECT_EQ(attr(58, 10), uicolors[0]);
    EXPECT_EQ(attr(6, 5), uicolors[5]) << "left text";
    EXPECT_EQ(attr(6, 6), uicolors[3]) << "the rule";
    EXPECT_EQ(attr(6, 23), uicolors[7]) << "the hint line";
    EXPECT_EQ(cursorcol(), 23) << "the cursor stands at the bar's start";
    EXPECT_EQ(cursorrow(), 10);
    EXPECT_EQ(attr(10, 12), uicolors[0]) << "same background: the box is a frame only";

    // The high half of a colour is its background. 1 differs from the background of uicolors[0],
    // which makes the menu fill the box.
    uicolors[3] = 0x14;
    keys({ESC});
    runmenu(0, 0, 0);
    EXPECT_EQ(attr(10, 12), 0x14) << "another background: the box is cleared in its colour";
    EXPECT_EQ(attr(23, 8), uicolors[6]) << "the bar on an enabled item";
    EXPECT_EQ(attr(57, 8), uicolors[6]);
    EXPECT_EQ(attr(58, 8), 0x14);
}

TEST_F(MenuTest, TheTablesRefuseA54thItem) {
    for (int i = 0; i < MENU_ITEMS + 2; ++i) additem(0, "x", record);
    EXPECT_EQ(itemcount, MENU_ITEMS);
    EXPECT_EQ(menus[0].last, MENU_ITEMS - 1);
}

}  // namespace
