#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fileio/critical.h"
#include "fileio/fileerror.h"
#include "fileio/progstate.h"
#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/multitask.h"

namespace {

constexpr int TOP = 14;
constexpr int BOTTOM = 22;
constexpr int MESSAGE_ROW = 16;
constexpr int PATH_ROW = 18;
constexpr int PROMPT_ROW = 20;
constexpr int MIN_WIDTH_COUNTDOWN = 52;
constexpr int MIN_WIDTH_KEY = 25;
// The widest text that still leaves the window (text + 4 columns) on the screen.
constexpr int MAX_WIDTH = 75;
constexpr int COUNTER_COL = 32;
constexpr unsigned POLL_CS = 10;  // the countdown looks for keys ten times a second
constexpr unsigned UNATTENDED_PAUSE_CS = 25;

const char* const COUNTDOWN_TEXT = "Automatic retry in 10 seconds.  Press ESC to cancel.";
const char* const ANYKEY_TEXT = "press any key to continue";

int currentsecond() {
    dosdatetime now{};
    clocknow(&now);
    return now.second;
}

// Counts " 9" down to " 0" over the "10" of the message, one step per clock second;
// the pass after " 0" was shown retries. Esc cancels; other keys are ignored. The
// pauses are timed, not key waits, so that the retries of a /RETRY limit also run when
// nobody is there to press a key. Without a terminal and without a limit, nobody could
// ever stop the retries: the window is cancelled at once, as every key wait is there.
// With a limit, the retries go on with the short pause of the quiet ones: the ten
// seconds are for a reader, and there is none.
int countdown() {
    if (consolebackend() == consolekind::batch) {
        if (retrylimit == RETRY_UNLIMITED) return -1;
        delaycs(UNATTENDED_PAUSE_CS);
        return 0;
    }
    printat(13, PROMPT_ROW, COUNTDOWN_TEXT, uicolors[13]);
    char counter[3] = " 9";
    int second = currentsecond();
    for (;;) {
        if (bioskeyavail()) {
            int isext = 0;
            if (getkey(&isext, 0) == KEY_ESC && !isext) return -1;
            continue;
        }
        mtyield();
        if (counter[1] < '0') return 0;
        const int now = currentsecond();
        const bool ticked = now != second;
        if (ticked) {
            second = now;
            showclock();
            printat(COUNTER_COL, PROMPT_ROW, counter, uicolors[13]);
            --counter[1];
        }
        if (kbchanged()) showstatus();
        if (!ticked) consolesleep(POLL_CS);
    }
}

// The window without countdown always ends the operation: a batch run's exit code tells
// that a file was given up (without a terminal nobody even saw the window).
int anykey() {
    batchfailed();
    beep();
    printat(27, PROMPT_ROW, ANYKEY_TEXT, uicolors[13]);
    int isext = 0;
    getkey(&isext, clockflag);
    return 0;
}

void errmessage(char* message, size_t size, const char* opname) {
    mapcritical();
    std::snprintf(message, size, "(%d:%d) Error %s File - %s", int{lasterror}, int{erraction},
                  opname, errtext(nullptr));
}

}  // namespace

void errreport(const char* path, const char* opname) {
    char message[MAX_WIDTH + 1];
    errmessage(message, sizeof message, opname);
    consoleplainline(message);
    consoleplainline(path != nullptr ? path : "");
}

int errwindow(const char* path, const char* opname, int withcountdown) {
    char message[MAX_WIDTH + 1];
    errmessage(message, sizeof message, opname);
    char shownpath[MAX_WIDTH + 1];
    std::snprintf(shownpath, sizeof shownpath, "%s", path != nullptr ? path : "");

    int width = withcountdown ? MIN_WIDTH_COUNTDOWN : MIN_WIDTH_KEY;
    width = std::max(
        {width, static_cast<int>(std::strlen(message)), static_cast<int>(std::strlen(shownpath))});
    width = std::min(width, MAX_WIDTH);

    // Without a terminal nothing is drawn: an unattended run still tells which file
    // failed, and why.
    if (consolebackend() == consolekind::batch) errreport(path, opname);

    uint8_t screen[SCREEN_SAVE_BYTES];
    savescreen(screen);
    const int col = cursorcol();
    const int row = cursorrow();
    uint8_t shapestart = 0;
    uint8_t shapeend = 0;
    biosgetshape(&shapestart, &shapeend);

    const int left = 39 - (width + 4) / 2;
    openbox(left, TOP, left + width + 3, BOTTOM, uicolors[0], 1);
    printcenter(MESSAGE_ROW, message, uicolors[2]);
    printcenter(PATH_ROW, shownpath, uicolors[10]);
    cursorshape(1);

    const int result = withcountdown ? countdown() : anykey();

    restorescreen(screen);
    cursorat(col, row);
    biossetshape(shapestart, shapeend);
    return result;
}
