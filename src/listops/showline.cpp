#include "listops/showline.h"

#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/video.h"
#include "platform/console.h"

int outlines = 0;
uint8_t outcontinue = 0;
uint8_t outabort = 0;

namespace {

constexpr int AREA_LEFT = 1, AREA_TOP = 5, AREA_RIGHT = 78, AREA_BOTTOM = 19;
constexpr int TEXT_COL = 2;
// Rows 5-18 show the messages above the one being written: a pause comes before a
// message would push one that was not yet seen off the top.
constexpr int VISIBLE_LINES = 14;
constexpr int FORCED_PAUSE = 99;  // a caller sets it to force the pause

void pause() {
    printat(TEXT_COL, AREA_BOTTOM, "press any key to continue", uicolors[20]);
    if (outlines != FORCED_PAUSE) printat(28, AREA_BOTTOM, "(C = continuous)", uicolors[20]);
    int isext = 0;
    const int key = getkey(&isext, clockflag);
    if (!isext && key == KEY_ESC) outabort = 1;
    if (!isext && (key == 'C' || key == 'c')) outcontinue = 1;
    outlines = 0;
    clearbox(TEXT_COL, AREA_BOTTOM, 45, AREA_BOTTOM, uicolors[13]);
}

}  // namespace

void closingpause() {
    outcontinue = 0;
    outlines = FORCED_PAUSE;
    showline("", 0);
}

bool plainoutput() {
    return consolebackend() == consolekind::batch;
}

void showline(const char* text, uint8_t attr) {
    if (plainoutput()) {
        ++outlines;
        // Nobody can answer a pause here; the message goes to the log as it is.
        if (*text != '\0') consoleplainline(text);
        return;
    }
    if (!outcontinue && outlines >= VISIBLE_LINES) pause();
    ++outlines;  // the message written after a pause is the first of the next page
    printat(TEXT_COL, AREA_BOTTOM, text, attr);
    scrollup(AREA_LEFT, AREA_TOP, AREA_RIGHT, AREA_BOTTOM, uicolors[13]);
    cursorat(TEXT_COL, AREA_BOTTOM);
}
