/*
 * Repeats the listing selection for one conference until a round ends with Esc. Each round starts
 * from a zero record count and a freshly drawn screen.
 */
#include "maint/filemaint.h"

#include "hostcfg/datafile.h"
#include "kit/fields.h"
#include "kit/frame.h"
#include "kit/video.h"
#include "listing/listingload.h"
#include "maint/selectlisting.h"

void filemaint(int conf) {
    if (hostcheck() != 0 || conf < 0 || conf > highconf) return;
    bool first = true;
    do {
        reccount = 0;
        cursorshape(1);
        clsattr(uicolors[0]);
        mainframe(titleline[0], "File Maintenance");
        selectlisting(static_cast<uint8_t>(conf), first);
        first = false;
    } while (keystate != KS_ESC);
}
