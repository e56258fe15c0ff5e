/*
 * Checks the progress marker that long work moves along by calling busytick(). busystart() takes
 * the cursor's place as the start, so cursorat() must come first; its arguments are the marker, a
 * switch for the memory figure and the number of ticks per step. The marker then writes seven
 * cells to the right, wipes them again and starts over.
 */
#include <gtest/gtest.h>

#include <string>

#include "listing/busy.h"
#include "platform/memory.h"
#include "support/headless_fixture.h"

namespace {

class Busy : public HeadlessFixture {
  protected:
    void TearDown() override {
        // The budget set by a test would otherwise stay in force for the tests after it.
        memsetbudget(uint64_t{MEM_DEFAULT_KB} * 1024);
        HeadlessFixture::TearDown();
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) busytick();
    }
    static std::string cells() { return text(9, 20, 10); }  // one left of the start to 8 right
};

TEST_F(Busy, MarkerRunsRightAndIsWipedBack) {
    cursorat(10, 20);
    busystart('.', 0, 1);
    ticks(7);
    EXPECT_EQ(cells(), " .......  ");
    EXPECT_EQ(cursorcol(), 17);
    ticks(1);  // the turn: the wipe starts
    EXPECT_EQ(cells(), " .......  ");
    EXPECT_EQ(cursorcol(), 16);
    ticks(7);
    EXPECT_EQ(cells(), "          ");
    EXPECT_EQ(cursorcol(), 9);
    ticks(1);  // forward again, from where the wipe ended
    // The wipe ended on column 9, one left of the start, and the new run begins there.
    EXPECT_EQ(cells(), ".         ");
}

TEST_F(Busy, StepsOnlyEveryPeriodTicks) {
    cursorat(10, 20);
    busystart('*', 0, 32);
    ticks(31);
    EXPECT_EQ(cells(), "          ");
    ticks(1);
    EXPECT_EQ(cells(), " *        ");
    ticks(32 * 2);
    EXPECT_EQ(cells(), " ***      ");
}

TEST_F(Busy, MarkerKeepsTheCellColour) {
    printat(10, 20, "ab", 0x4E);
    cursorat(10, 20);
    busystart('.', 0, 1);
    ticks(2);
    EXPECT_EQ(text(10, 20, 2), "..");
    EXPECT_EQ(attr(10, 20), 0x4E);
    EXPECT_EQ(attr(11, 20), 0x4E);
}

TEST_F(Busy, MemoryFigureNeverOverflowsItsField) {
    struct memcase {
        uint64_t bytes;
        const char* shown;
    };
    // The figure is whole kilobytes, right-aligned in three cells and capped at 999: 500 bytes
    // give 0, and 70000 KB show as 999. The ### that must survive proves that nothing is written
    // past the field.
    const memcase cases[] = {
        {50 * 1024, " 50"}, {999 * 1024, "999"}, {70000ull * 1024, "999"}, {500, "  0"}};
    for (const memcase& c : cases) {
        memsetbudget(c.bytes);
        printat(44, 22, "######", 0x07);
        cursorat(10, 20);
        busystart('.', 1, 1);
        busytick();
        EXPECT_EQ(text(44, 22, 6), std::string(c.shown) + "###") << c.bytes;
        EXPECT_EQ(attr(44, 22), uicolors[13]);
    }
}

TEST_F(Busy, RestartBlanksTheCellsAndBeginsAgain) {
    cursorat(10, 20);
    busystart('.', 0, 1);
    ticks(5);
    busyrestart('+', 0, 1);
    EXPECT_EQ(cells(), "          ");
    EXPECT_EQ(attr(12, 20), uicolors[13]);
    // The marks return to columns 10 and 11, although the five earlier steps had moved the cursor
    // to 15.
    ticks(2);
    EXPECT_EQ(cells(), " ++       ");
}

TEST_F(Busy, ChangedMarkerIsUsedFromTheNextStep) {
    cursorat(10, 20);
    busystart('.', 0, 1);
    ticks(1);
    busychar('*');
    ticks(1);
    EXPECT_EQ(cells(), " .*       ");
}

}  // namespace
