/*
 * Asks for confirmation, clears the screen, draws two ruled lines and leaves the work to
 * restorechanges. Unless msgask returns 1, nothing is restored.
 */
#include "maint/undolast.h"

#include <string>

#include "hostcfg/defaults.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listops/showline.h"

void undolast() {
    outlines = 0;
    outcontinue = defrec.nonstop;
    msgclear();
    if (msgask("Do you want to UNDO the last changes made", 'N') != 1) return;
    clearbox(1, 2, 78, 23, uicolors[0]);
    const std::string rule(78, '\xC4');
    printat(1, 4, rule.c_str(), uicolors[13]);
    printat(1, 20, rule.c_str(), uicolors[13]);
    restorechanges();
    outlines = 99;
    showline("", uicolors[13]);
}
