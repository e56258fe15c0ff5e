/*
 * Lists the files in the conferences' download directories that match a file name or wildcard the
 * operator types. scanpaths asks for the specification, then takes the conferences in order;
 * searchconference reads a conference's path list one directory at a time, and searchdirectory
 * runs the DOS find-first/find-next pair on it. The loops share outabort: once it is set, each of
 * them ends at its next test, so the path list is still closed and scanend still runs.
 */
#include <cstdio>

#include "fileio/bfile.h"
#include "hostcfg/datafile.h"
#include "hostcfg/readline.h"
#include "kit/video.h"
#include "listing/strings.h"
#include "listops/escpoll.h"
#include "listops/scrollout.h"
#include "listops/showline.h"
#include "maint/locate.h"
#include "maint/scandirs.h"
#include "maint/scanprompt.h"
#include "maint/scansession.h"
#include "platform/dos.h"

namespace {

constexpr int PATTERN_SIZE = DLPATH_SIZE + FINDSPEC_SIZE;
constexpr int FOUND_SIZE = DLPATH_SIZE + sizeof(findarea::name);

const scanprompttext pathprompt = {
    "You may locate any file in the Download Paths by entering a single",
    "file name or by using DOS wild card conventions (e.g. *.TXT, A?.T?T).",
    "NOTE:  The search scans through all of the Download Paths defined.",
    "Enter File Search Specification",
};

void searchdirectory(const char* dir) {
    char pattern[PATTERN_SIZE];
    std::snprintf(pattern, sizeof pattern, "%s", joinpath(dir, findspec).c_str());
    findarea area{};
    // After outabort is set in the body, dosfindnext runs once more before the condition ends the
    // loop; its result is not shown.
    for (int rc = dosfindfirst(pattern, 0, &area); rc == 0 && !outabort; rc = dosfindnext(&area)) {
        char found[FOUND_SIZE];
        std::snprintf(found, sizeof found, "%s", joinpath(dir, area.name).c_str());
        scrollout(found, uicolors[11]);
        if (escpoll()) outabort = 1;
    }
}

void searchconference(const confrec& conf) {
    char heading[64];
    std::snprintf(heading, sizeof heading, "%s conference downloads", conf.name);
    scrollout(heading, uicolors[2]);
    // The heading is out by now, so such a conference still appears in the results, with nothing
    // under it.
    if (conf.dlpathfile[0] == '\0') return;  // a conference without download paths
    bfile paths{};
    // A path list that does not open ends only this conference; scanpaths goes on with the next
    // one.
    if (chkbopen(conf.dlpathfile, SHARE_DENYNONE, &paths) != 0) return;
    // Read as the scan and Alt-V read them: C:\DL\ELSEWH is the directory C:\DL\ELSEWH\.
    char dir[DLPATH_SIZE];
    while (!outabort && readdlpath(dir, sizeof dir, &paths) == 0) {
        scrollout(dir, uicolors[10]);
        searchdirectory(dir);
    }
    // Reached at the end of the list and after an abort alike, because the loop above has no
    // return in it.
    bclose(&paths);
}

}  // namespace

void scanpaths() {
    if (hostcheck() != 0) return;
    if (!scanprompt(pathprompt, findspec)) return;
    char title[64];
    std::snprintf(title, sizeof title, "Scan Download Paths for %s", findspec);
    const uint8_t nonstop = scanbegin(title);
    // highconf is itself a conference number: with highconf 2, conferences 0, 1 and 2 are
    // searched.
    for (int conf = 0; conf <= highconf && !outabort; ++conf) searchconference(conftab[conf]);
    scanend(nonstop);
}
