/*
 * Checks a typed conference or DIR number against its upper limit, and on failure beeps and shows
 * the valid range. Both checks share one message box helper and return false so that the caller
 * can ask again.
 */
#include "maint/chkconfdir.h"

#include <cstdio>

#include "hostcfg/datafile.h"
#include "hostcfg/lookup.h"
#include "kit/msgbox.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/entry.h"

namespace {

void rangebox(int row1, const char* line1, const char* line2) {
    beep();
    msgclear();
    msgblk.line1 = {static_cast<int16_t>(row1), line1, uicolors[10]};
    if (line2 != nullptr) msgblk.line2 = {18, line2, uicolors[10]};
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgbox();
}

}  // namespace

bool chkconf(int conf) {
    if (conf >= 0 && conf <= highconf) return true;
    char line[64];
    std::snprintf(line, sizeof line, "Valid conference numbers range from 0 to %d.", highconf);
    rangebox(16, line, "Also an `X' may be entered to move a file OFF-LINE.");
    return false;
}

bool chkdir(int conf, int dir) {
    if (conf == CONF_OFFLINE) {
        if (dir == 0) return true;
        rangebox(18, "Files moved OFF-LINE (X) always go to DIR number 0.", nullptr);
        return false;
    }
    // With a highest DIR of 12, 0 to 12 pass and 13 is refused. A negative maximum refuses each
    // number, and the message then shows 0 as the limit.
    const int high = maxdir(static_cast<uint8_t>(conf));
    if (dir >= 0 && dir <= high) return true;
    char line[80];
    std::snprintf(line, sizeof line, "Valid DIR numbers for conference %d range from 0 to %d.",
                  conf, high < 0 ? 0 : high);
    rangebox(18, line, nullptr);
    return false;
}
