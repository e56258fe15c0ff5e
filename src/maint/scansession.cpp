/*
 * Brackets the output of a run: scanbegin hands the nonstop setting to its caller, which must pass
 * it back to scanend.
 */
#include "maint/scansession.h"

#include "hostcfg/defaults.h"
#include "kit/frame.h"
#include "kit/video.h"
#include "listops/scrollout.h"
#include "listops/showline.h"

uint8_t scanbegin(const char* title) {
    clsattr(uicolors[0]);
    mainframe(title, "");
    const uint8_t nonstop = defrec.nonstop;
    defrec.nonstop = 0;
    outlines = 0;
    outabort = 0;
    return nonstop;
}

void scanend(uint8_t nonstop) {
    if (!outabort) closingscroll();
    defrec.nonstop = nonstop;
}
