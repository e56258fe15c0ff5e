/*
 * Runs the menus on scripted keys and checks which item acts and what is on screen. All three
 * menus share one numbering: 0 to 9 main, 10 to 13 edit, 14 to 52 conferences, so conference k is
 * item 13 + k. definemenus sets up the tables, confitemnames fills in names from conftab, and
 * runmenu or confmenu reads the keys. Tests that care about the choice put a recorder in each
 * itemactions entry, which adds to runs and returns to the menu.
 */
#include "frame/mainmenu.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "hostcfg/datafile.h"
#include "support/headless_fixture.h"

namespace {

using headless::charkey;
using headless::DOWN;
using headless::ENTER;
using headless::ESC;
using headless::UP;

struct chosen {
    int item;           // the item whose action ran
    int16_t position;   // menuitem while it ran
    std::string title;  // the menu title row at that moment
};
// Global because an action is a plain function and can't carry a pointer to the test.
std::vector<chosen> runs;

// Recorders for every item: each notes which item ran and on which screen.
template <int item>
void record() {
    runs.push_back({item, menuitem, headlessrow(5)});
}

// Called with the sequence 0 to 52, this stores record<0> in entry 0 and so on up to record<52>.
// It overwrites every action, so a test that needs a real one sets it afterwards.
template <int... items>
void recordall(std::integer_sequence<int, items...>) {
    ((itemactions[items] = record<items>), ...);
}

class Menus : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        runs.clear();
        titleline[0] = "TLVFiler - A Utility for Tolvane Directories";
        titleline[1] = "notice";
    }
    void TearDown() override {
        datafree();
        HeadlessFixture::TearDown();
    }

    // A conference table of `high` + 1 conferences named "Conf k" (conference 3 unnamed).
    static void board(int high) {
        // Drops the table of an earlier call before the pointer is replaced.
        datafree();
        // Conference 0 takes a place too, hence high + 1. The parentheses zero the records, so a
        // short name is terminated and conference 3 stays empty.
        conftab = new confrec[high + 1]();
        for (int k = 0; k <= high; ++k) {
            const std::string name = "Conf " + std::to_string(k);
            // string::copy adds no NUL; stopping one byte short keeps the zero already at the end
            // of the field.
            if (k != 3) name.copy(conftab[k].name, sizeof conftab[k].name - 1);
        }
        highconf = static_cast<uint8_t>(high);
        hostloaded = true;
    }

    // Returns a std::string so that comparisons look at the text, not at the address.
    static std::string item(int number) { return itemnames[number]; }
    static std::string screen() {
        std::string all;
        // The line break between rows keeps a search from matching text that spans two of them.
        for (int r = 0; r < SCREEN_ROWS; ++r) all += headlessrow(r) + "\n";
        return all;
    }
};

}  // namespace

TEST_F(Menus, TheThreeMenusHoldTheirItemsInOrder) {
    board(5);
    definemenus();
    EXPECT_EQ(itemcount, 53);
    EXPECT_EQ(menus[MAINMENU].first, 0);
    EXPECT_EQ(menus[MAINMENU].last, 9);
    EXPECT_EQ(menus[EDITMENU].first, 10);
    EXPECT_EQ(menus[EDITMENU].last, 13);
    EXPECT_EQ(menus[CONFMENU].first, 14);
    EXPECT_EQ(menus[CONFMENU].last, 52);
    EXPECT_STREQ(menus[MAINMENU].righttext, "Use w/ Tolvane 14.1");
    EXPECT_STREQ(menus[CONFMENU].title, "Conferences Menu");
    const char* mainitems[] = {"Edit DIR Files",
                               "Sort / Colorize all DIR Files",
                               "Create Files List",
                               "Scan for Duplicate/Missing Files",
                               "Locate File Spec on Disk",
                               "Locate File Spec in DIR Files",
                               "Locate Text in DIR Files",
                               "Edit TLVFiler Defaults Page 1",
                               "Edit TLVFiler Defaults Page 2",
                               "Choose DIR File Colorizer Colors"};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(item(k), mainitems[k]);
    EXPECT_EQ(item(10), "Main Board Directories");
    EXPECT_EQ(item(13), "Undo last change");
    EXPECT_EQ(item(14), " 1) ");
    EXPECT_EQ(item(52), "39) ");
    EXPECT_EQ(itemactions[5], itemactions[6]);  // one search, told apart by menuitem
    // With board(5), items 14 to 18 are on and 19 to 52 are off: item 18 is conference 5. The
    // names are still bare numbers, as confitemnames hasn't run.
    for (int k = 14; k < 53; ++k) EXPECT_EQ(itemenabled[k], k - 13 <= 5 ? 1 : 0) << k;
}

TEST_F(Menus, ConferenceItemsTakeTheNamesUpToHighconf) {
    board(5);
    definemenus();
    // Item 20 is conference 7, beyond highconf. Its old name and enabled flag have to be wiped,
    // not just skipped.
    std::strcpy(itemnames[20], " 7) left over");
    itemenabled[20] = 1;
    confitemnames();
    EXPECT_EQ(item(14), " 1) Conf 1");
    EXPECT_EQ(item(16), " 3) ");  // an unnamed conference keeps its number
    EXPECT_EQ(item(18), " 5) Conf 5");
    EXPECT_EQ(item(19), " 6) ");
    EXPECT_EQ(item(20), " 7) ");
    EXPECT_EQ(itemenabled[18], 1);
    EXPECT_EQ(itemenabled[19], 0);
    EXPECT_EQ(itemenabled[20], 0);
}

TEST_F(Menus, ALongConferenceNameStaysWithinItsField) {
    board(40);
    // Fills the field to its last byte, so code that looks for a NUL would run on into the next
    // field.
    std::memset(conftab[12].name, 'N', sizeof conftab[12].name);  // no terminator
    definemenus();
    confitemnames();
    EXPECT_EQ(item(14 + 11), "12) " + std::string(13, 'N'));
    // Item 52 is conference 39, the last with an item; conference 40 exists in the table but has
    // none.
    EXPECT_EQ(itemenabled[52], 1);
}

TEST_F(Menus, TheMainMenuShowsItsItemsWithLetters) {
    board(5);
    definemenus();
    keys({ESC});
    runmenu(MAINMENU, MAINMENU_HELP, 0);
    EXPECT_NE(row(5).find("Main Menu"), std::string::npos);
    EXPECT_NE(row(5).find("Use w/ Tolvane 14.1"), std::string::npos);
    // Column 21, row 8, 17 characters. The items follow one per row, so the tenth, J, is on row 8
    // + 9 = 17.
    EXPECT_EQ(text(21, 8, 17), "A  Edit DIR Files");
    EXPECT_EQ(text(21, 17, 35), "J  Choose DIR File Colorizer Colors");
    EXPECT_EQ(headlesskeysleft(), 0u);
}

TEST_F(Menus, LettersAndEnterRunTheChosenItem) {
    board(5);
    definemenus();
    recordall(std::make_integer_sequence<int, 53>{});
    // A letter in either case runs its item at once, while the arrows only move the bar and need
    // Enter. The bar goes from 5 to 7, and Up then brings it back to 6.
    keys({charkey('g'), charkey('F'), charkey('K'), DOWN, DOWN, ENTER, UP, ENTER, ESC});
    runmenu(MAINMENU, MAINMENU_HELP, 0);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].item, 6);
    EXPECT_EQ(runs[0].position, 6);
    EXPECT_EQ(runs[1].item, 5);
    EXPECT_EQ(runs[1].position, 5);
    EXPECT_EQ(runs[2].item, 7);  // K is past the last item: the bar stayed on F, then Down twice
    EXPECT_EQ(runs[3].item, 6);
}

TEST_F(Menus, EscLeavesEachLevel) {
    board(5);
    definemenus();
    recordall(std::make_integer_sequence<int, 53>{});
    // Replaces two recorders with real submenus, so these choices open a level and leave no entry
    // in runs.
    itemactions[0] = editdirmenu;
    itemactions[11] = confmenu;
    // A opens the edit menu, A there runs item 10, and B opens the conferences. There 2 moves the
    // bar and Enter runs item 15. The three Escs then leave one level each.
    keys({charkey('A'), charkey('A'), charkey('B'), charkey('2'), ENTER, ESC, ESC, ESC});
    runmenu(MAINMENU, MAINMENU_HELP, 0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].item, 10);
    EXPECT_NE(runs[0].title.find("Edit DIR Files"), std::string::npos);
    EXPECT_EQ(runs[1].item, 15);
    EXPECT_EQ(runs[1].position, 1);
    EXPECT_NE(runs[1].title.find("Conferences Menu"), std::string::npos);
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_NE(row(5).find("Main Menu"), std::string::npos);
}

// The numbers run across, three to a row: 1, 2 and 3 on row 8, then 4, 5 and 6 on row 9.
TEST_F(Menus, TheConferencesMenuShowsTheNamesInThreeColumns) {
    board(5);
    definemenus();
    keys({ESC});
    confmenu();
    const std::string all = screen();
    EXPECT_NE(row(8).find(" 1) Conf 1"), std::string::npos);
    EXPECT_NE(row(8).find(" 2) Conf 2"), std::string::npos);
    EXPECT_NE(row(8).find(" 3) "), std::string::npos);
    EXPECT_NE(row(9).find(" 5) Conf 5"), std::string::npos);
    EXPECT_NE(row(9).find(" 6) "), std::string::npos);
    EXPECT_EQ(all.find("Conf 6"), std::string::npos);
}

// Enter on conference 6, which is off, beeps and stays in the menu. The digit typed after it
// starts a new number: 4 chooses item 17, not conference 64.
TEST_F(Menus, DisabledConferencesBeepAndNumbersChooseTheItem) {
    board(5);
    definemenus();
    recordall(std::make_integer_sequence<int, 53>{});
    keys({charkey('6'), ENTER, charkey('4'), ENTER, ESC});
    confmenu();
    EXPECT_EQ(beeps(), 1u);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].item, 17);
    EXPECT_EQ(runs[0].position, 3);
}

TEST_F(Menus, TwoDigitsReachConferenceTwelveButNotForty) {
    board(40);
    definemenus();
    recordall(std::make_integer_sequence<int, 53>{});
    // 12 runs item 25, at position 11. 40 is past the 39 items, and the Enter after it must run
    // nothing, not even conference 4, which is enabled.
    keys({charkey('1'), charkey('2'), ENTER, charkey('4'), charkey('0'), ENTER, ESC});
    confmenu();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].item, 14 + 11);
    EXPECT_EQ(runs[0].position, 11);
}

TEST_F(Menus, WithoutTolvaneDatTheConferenceMenuSaysSo) {
    datafree();
    definemenus();
    recordall(std::make_integer_sequence<int, 53>{});
    // This one key answers the message. No menu follows, so no Esc is needed to get out.
    keys({ENTER});
    confmenu();
    EXPECT_EQ(headlesskeysleft(), 0u);
    EXPECT_EQ(beeps(), 1u);
    EXPECT_NE(tap().find("Unable to find tolvane.dat in the current directory"), std::string::npos);
    EXPECT_TRUE(runs.empty());
    for (int k = 14; k < 53; ++k) EXPECT_EQ(itemenabled[k], 0) << k;
}
