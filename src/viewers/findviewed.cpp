/*
 * Searches the attached subdirectory first and the path list second, filling the message block
 * before either search.
 */
#include "viewers/findviewed.h"

#include "hostcfg/lookup.h"
#include "kit/msgbox.h"
#include "kit/video.h"

bool findforview(const char* name, const char* subdir, const char* pathlist) {
    if (subdir == nullptr) subdir = "";
    if (pathlist == nullptr) pathlist = "";
    msgclear();
    msgblk.line1 = {16, name, uicolors[2]};
    msgblk.line2 = {18, "file not found", uicolors[2]};
    msgblk.save = 1;
    msgblk.autosize = 1;
    if (subdir[0] != '\0') {
        if (findfile('Y', subdir, pathlist, name) == 0) return true;
        // Any result but 1 returns false here, without reaching the msgbox call below.
        if (msgask("Search directories in download path", 'Y') != 1) return false;
    }
    if (findfile('A', subdir, pathlist, name) == 0) return true;
    msgblk.ansrow = 0;
    msgblk.anslabel = nullptr;
    msgbox();
    return false;
}
