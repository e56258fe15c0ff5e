#include "listops/scrollout.h"

#include <cstdio>

#include "hostcfg/defaults.h"
#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/video.h"
#include "listops/showline.h"
#include "platform/console.h"

namespace {

constexpr int TEXT_MAX = 76;
// Rows 3-21 show the lines above the one being written: a pause comes before a line
// would push one that was not yet seen off the top.
constexpr int VISIBLE_LINES = 19;
constexpr int AREA_LEFT = 2, AREA_TOP = 3, AREA_RIGHT = 77, AREA_BOTTOM = 22;

void pause() {
    printat(AREA_LEFT, AREA_BOTTOM, "press any key to continue (ESC exits)", uicolors[20]);
    int isext = 0;
    const int key = getkey(&isext, clockflag);
    if (!isext && key == KEY_ESC) outabort = 1;
    outlines = 0;
    clearbox(AREA_LEFT, AREA_BOTTOM, 57, AREA_BOTTOM, uicolors[13]);
}

}  // namespace

void closingscroll() {
    const uint8_t nonstop = defrec.nonstop;
    defrec.nonstop = 0;
    outlines = VISIBLE_LINES;
    scrollout("", 0);
    defrec.nonstop = nonstop;
}

void scrollout(const char* text, uint8_t attr) {
    char line[TEXT_MAX + 1];
    std::snprintf(line, sizeof line, "%s", text);
    // Without a terminal there is nobody to page for: each message is one plain line.
    if (plainoutput()) {
        ++outlines;
        if (line[0] != '\0') consoleplainline(line);
        return;
    }
    if (outlines >= VISIBLE_LINES && !defrec.nonstop) pause();
    ++outlines;  // the line written after a pause is the first of the next page
    printat(AREA_LEFT, AREA_BOTTOM, line, attr);
    scrollup(AREA_LEFT, AREA_TOP, AREA_RIGHT, AREA_BOTTOM, uicolors[13]);
    cursorat(AREA_LEFT, AREA_BOTTOM);
}
