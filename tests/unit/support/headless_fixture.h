// A test fixture for anything that draws: the headless console with a frozen clock,
// the screen kit's globals reset and initialised without touching any file, and an
// empty output tap. Helpers queue keys and read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/fields.h"
#include "kit/forms.h"
#include "kit/frame.h"
#include "kit/help.h"
#include "kit/kitinit.h"
#include "kit/menu.h"
#include "kit/msgbox.h"
#include "kit/scroll.h"
#include "kit/video.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace headless {

// Keys as the BIOS queues them: scan code in the high byte, ASCII in the low byte.
constexpr uint16_t extkey(uint8_t scan) {
    return static_cast<uint16_t>(scan << 8);
}
constexpr uint16_t ENTER = 0x1C0D;
constexpr uint16_t ESC = 0x011B;
constexpr uint16_t TAB = 0x0F09;
constexpr uint16_t BACKSPACE = 0x0E08;
constexpr uint16_t F1 = extkey(0x3B);
constexpr uint16_t F10 = extkey(0x44);
constexpr uint16_t HOME = extkey(0x47);
constexpr uint16_t UP = extkey(0x48);
constexpr uint16_t PGUP = extkey(0x49);
constexpr uint16_t LEFT = extkey(0x4B);
constexpr uint16_t RIGHT = extkey(0x4D);
constexpr uint16_t END = extkey(0x4F);
constexpr uint16_t DOWN = extkey(0x50);
constexpr uint16_t PGDN = extkey(0x51);
constexpr uint16_t INS = extkey(0x52);
constexpr uint16_t DEL = extkey(0x53);
constexpr uint16_t CTRLEND = extkey(0x75);

// A key typed as a character (the kit reads only the ASCII byte of such keys).
constexpr uint16_t charkey(char ch) {
    return static_cast<uint8_t>(ch);
}

}  // namespace headless

class HeadlessFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("CLOCK");
        unsetenv("BOX");
        unsetenv("TLV");
        unsetenv("NO_COLOR");
        ASSERT_EQ(consoleopen(consolekind::headless), 0);
        dosdatetime when{};
        when.year = 2026;
        when.month = 6;
        when.day = 1;
        when.hour = 10;
        clockset(when);
        resetkit();
        kitinit();
        headlesstap().clear();
    }

    void TearDown() override {
        helpclose();
        consoleclose();
        clockreal();
    }

    // Every global of the kit back to its value at program load; no paths, so that
    // kitinit takes the built-in colours and opens no help file.
    static void resetkit() {
        helpclose();
        video = screenstate{};
        clrpath[0] = '\0';
        hlppath[0] = '\0';
        helpgeneral = 0;
        clockflag = 1;
        frameflag = 1;
        statusflag = 1;
        titleline[0] = "";
        titleline[1] = "";
        lastkbstatus = 0;
        lastsecond = 0;
        keystate = 0;
        memset(hotkeys, 0, sizeof hotkeys);
        field = fieldstate{};
        formq = nullptr;
        msgclear();
        memset(menus, 0, sizeof menus);
        memset(itemnames, 0, sizeof itemnames);
        memset(itemenabled, 0, sizeof itemenabled);
        memset(itemactions, 0, sizeof itemactions);
        memset(menuitemcount, 0, sizeof menuitemcount);
        itemcount = 0;
        menuitem = 0;
        scale = scalestate{};
    }

    static void setclock(int year, int month, int day, int hour, int minute, int second) {
        dosdatetime when{};
        when.year = year;
        when.month = month;
        when.day = day;
        when.hour = hour;
        when.minute = minute;
        when.second = second;
        clockset(when);
    }

    static void keys(const std::vector<uint16_t>& codes) { headlesskeys(codes); }
    static void type(const std::string& text) { headlesstext(text); }

    static std::string row(int r) { return headlessrow(r); }
    static std::string text(int col, int r, int n) {
        return headlessrow(r).substr(static_cast<size_t>(col), static_cast<size_t>(n));
    }
    static uint8_t attr(int col, int r) { return headlessattr(col, r); }

    static std::string& tap() { return headlesstap(); }
    static void cleartap() { headlesstap().clear(); }
    static unsigned beeps() { return headlessbeeps(); }  // since SetUp
};
