#include "listops/freespace.h"

#include <cinttypes>
#include <cstdio>

#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "platform/dos.h"

namespace {

// The drive letter to look at, or 0 when none was given.
char askdrive() {
    msgclear();
    msgblk.ansrow = 20;
    msgblk.anslabel = "Check Free Space on Drive";
    msgblk.answer[0] = static_cast<char>('A' + dosgetdrive());
    msgblk.answers = driveletters;
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgbox();
    const char drive = msgblk.answer[0];
    return keystate != KS_ESC && drive >= 'A' && drive <= 'Z' ? drive : 0;
}

}  // namespace

// The figures are 64-bit bytes: a drive of 2 GB or more shows its true size, the field
// growing past 10 digits when it must.
void freespace() {
    const char drive = askdrive();
    if (drive != 0) {
        uint64_t avail = 0;
        uint64_t total = 0;
        if (dosdiskfree(drive - 'A' + 1, &avail, &total) != 0) {
            msgnotice("Invalid Drive!");
        } else {
            char title[48];
            char totalline[48];
            char availline[48];
            std::snprintf(title, sizeof title, "Drive Space Statistics for Drive %c:", drive);
            std::snprintf(totalline, sizeof totalline, "Total Disk Space: %10" PRIu64, total);
            std::snprintf(availline, sizeof availline, "Avail Disk Space: %10" PRIu64, avail);
            msgclear();
            msgblk.save = 1;
            msgblk.autosize = 1;
            msgblk.line1 = {14, title, uicolors[13]};
            msgblk.line2 = {16, totalline, uicolors[13]};
            msgblk.line3 = {18, availline, uicolors[13]};
            msgbox();
        }
    }
    keystate = KS_NONE;
}
