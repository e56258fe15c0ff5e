#include "maint/scandirs.h"

#include <cstdio>
#include <cstring>

#include "fileio/bfile.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "kit/frame.h"
#include "kit/menu.h"
#include "kit/video.h"
#include "listing/strings.h"
#include "listops/escpoll.h"
#include "listops/scrollout.h"
#include "listops/seenpath.h"
#include "listops/showline.h"
#include "maint/filespec.h"
#include "maint/locate.h"
#include "maint/scanprompt.h"
#include "maint/scansession.h"
#include "maint/wholeline.h"
#include "platform/dos.h"

namespace {

constexpr int TEXT_ITEM = 6;  // "Locate Text in DIR Files" in the main menu
constexpr int REPORT_SIZE = 128;

const scanprompttext specprompt = {
    "You may locate any file within the listings by entering a single",
    "file name or by using DOS wild card conventions (e.g. *.TXT, A?.T?T).",
    "NOTE:  The search scans through all of the DIR files on the system.",
    "Enter File Search Specification",
};

const scanprompttext textprompt = {
    "You may locate any text within the listings by typing in text as you",
    "would for a Tolvane Flitz Dir Scan.",
    "NOTE:  The search scans through all of the DIR files on the system.",
    "Enter Search Text",
};

// What one run looks for: a normalised file specification, or an upper-case text.
struct target {
    bool bytext;
    char spec[FINDSPEC_SIZE];
};

bool linehit(const target& want, const char* line) {
    if (want.bytext) {
        char upper[WHOLELINE_SIZE];
        std::snprintf(upper, sizeof upper, "%s", line);
        upcase(upper);
        return std::strstr(upper, findtext) != nullptr;
    }
    // Upper-cased before normname, so that a name it leaves unchanged (more than 8
    // characters before the point) still compares with the upper-case specification.
    char name[NORMNAME_SIZE];
    std::snprintf(name, sizeof name, "%.12s", line);
    striptrailing(name, ' ');
    upcase(name);
    normname(name);
    return wildmatch(want.spec, name) == 1;
}

void searchlisting(bfile& listing, const target& want) {
    // Whole lines: the rest of a long line is no line of its own, whose first columns
    // could pass for a file name.
    char line[WHOLELINE_SIZE];
    while (!outabort && readwholeline(&listing, line) == 0) {
        if (linehit(want, line)) scrollout(line, uicolors[11]);
        if (escpoll()) outabort = 1;
    }
}

// One DIR: its report line, then its hits, unless its listing was searched already.
void scandir(uint8_t conf, int dir, const target& want, seentable& seen) {
    dirrec rec;
    if (getdirrec(conf, static_cast<uint16_t>(dir), &rec) != 0) return;
    char report[REPORT_SIZE];
    const int head = std::snprintf(report, sizeof report, "Conf: %2d  Numb: %3d  ", conf, dir);
    char* tail = report + head;
    const size_t room = sizeof report - static_cast<size_t>(head);
    if (seenpath(rec.path, seen)) {
        std::snprintf(tail, room, "duplicate - not searched");
        scrollout(report, uicolors[13]);
        return;
    }
    bfile listing{};
    if (chkbopen(rec.path, SHARE_DENYNONE, &listing) != 0) {
        std::snprintf(tail, room, "unable to open file");
        scrollout(report, uicolors[2]);
        return;
    }
    std::snprintf(tail, room, "%s", rec.descr);
    scrollout(report, uicolors[10]);
    searchlisting(listing, want);
    bclose(&listing);
}

}  // namespace

void scandirs() {
    if (hostcheck() != 0) return;
    target want{};
    want.bytext = menuitem == TEXT_ITEM;
    char* value = want.bytext ? findtext : findspec;
    if (!scanprompt(want.bytext ? textprompt : specprompt, value)) return;
    std::snprintf(want.spec, sizeof want.spec, "%s", findspec);
    normname(want.spec);
    if (want.bytext) upcase(findtext);

    seentable seen;
    char title[64];
    std::snprintf(title, sizeof title, "Scan DIR files for %s", value);
    const uint8_t nonstop = scanbegin(title);
    const dirwalk walk;
    for (int conf = 0; conf <= highconf && !outabort; ++conf) {
        const int last = maxdir(static_cast<uint8_t>(conf));
        for (int dir = 1; dir <= last && !outabort; ++dir)
            scandir(static_cast<uint8_t>(conf), dir, want, seen);
    }
    scanend(nonstop);
}
