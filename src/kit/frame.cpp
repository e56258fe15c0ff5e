/*
 * Draws the outer frame with its titles and the clock and key states on the bottom row. The flags
 * switch these parts on or off. secondtick and kbchanged remember what they last saw, so a polling
 * caller can redraw only after a change.
 */
#include "kit/frame.h"

#include <cstdio>

#include "kit/video.h"
#include "platform/clock.h"
#include "platform/console.h"

uint8_t clockflag = 1;
uint8_t frameflag = 1;
uint8_t statusflag = 1;
const char* titleline[2] = {"", ""};
uint8_t lastkbstatus = 0;
int lastsecond = 0;

namespace {

constexpr uint8_t KB_INSERT = 0x80;
constexpr uint8_t KB_CAPS = 0x40;
constexpr uint8_t KB_NUM = 0x20;

unsigned twodigits(int value) {
    // Two digits at most keep the texts within their nine bytes: 1995 becomes 95.
    return static_cast<unsigned>(value) % 100u;
}

const char* onoff(uint8_t status, uint8_t bit) {
    return (status & bit) ? "ON " : "OFF";
}

}  // namespace

void timestr(char* buffer) {
    dosdatetime now{};
    clocknow(&now);
    // Hour 13 shows as 01, while midnight stays 00.
    int hour = now.hour > 12 ? now.hour - 12 : now.hour;
    snprintf(buffer, 9, "%02u:%02u:%02u", twodigits(hour), twodigits(now.minute),
             twodigits(now.second));
}

void datestr(char* buffer) {
    dosdatetime now{};
    clocknow(&now);
    snprintf(buffer, 9, "%02u/%02u/%02u", twodigits(now.month), twodigits(now.day),
             twodigits(now.year));
}

void showclock() {
    if (!clockflag) return;
    char text[9];
    char framed[12];
    timestr(text);
    snprintf(framed, sizeof framed, " %s ", text);
    printat(3, 24, framed, uicolors[1]);
    datestr(text);
    snprintf(framed, sizeof framed, " %s ", text);
    printat(16, 24, framed, uicolors[1]);
}

void showstatus() {
    uint8_t status = *bioskbstatus();
    if (statusflag) {
        char text[40];
        snprintf(text, sizeof text, " caps: %s  num: %s  ins: %s ", onoff(status, KB_CAPS),
                 onoff(status, KB_NUM), onoff(status, KB_INSERT));
        printat(47, 24, text, uicolors[1]);
    }
    // A hidden cursor stays hidden. Otherwise its shape follows insert mode, even when the status
    // text is off.
    if (getshape() != 0) cursorshape((status & KB_INSERT) ? 3 : 1);
}

int kbchanged() {
    uint8_t status = *bioskbstatus();
    if (status == lastkbstatus) return 0;
    // Storing the new state means each change is reported once, to whichever caller asks first.
    lastkbstatus = status;
    return 1;
}

int secondtick() {
    dosdatetime now{};
    clocknow(&now);
    if (now.second == lastsecond) return 0;
    lastsecond = now.second;
    return 1;
}

void mainframe(const char* title1, const char* title2) {
    if (frameflag) {
        // The border goes first, because the clock, key states and help label are written over its
        // bottom line.
        drawbox(0, 0, 79, 24, uicolors[0], 2);
        showclock();
        showstatus();
        printat(32, 24, " F1 \xCD help ", uicolors[20]);
    }
    // Titles are drawn even with the frame off.
    printcenter(1, title1, uicolors[2]);
    printcenter(2, title2, uicolors[2]);
}
