#include "listops/sortcolorize.h"

#include <cstring>
#include <string>

#include "fileio/progstate.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "hostcfg/lookup.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listops/escpoll.h"
#include "listops/hostmissing.h"
#include "listops/listingfile.h"
#include "listops/showline.h"
#include "listops/worklist.h"

const char* coloword = nullptr;

namespace {

// Whether to sort before colorizing: 1 yes, 0 no, -1 the operator pressed Esc.
int asksort() {
    if (batchmode) return coloword != nullptr && std::strncmp(coloword, "SORT", 4) == 0;
    msgclear();
    return msgask("Sort DIR files before colorizing (ESC to abort)", 'N');
}

void drawscreen() {
    clearbox(1, 2, 78, 23, uicolors[0]);
    printat(1, 3, "Sort / Colorize DIR Files", uicolors[10]);
    const std::string rule(78, '\xC4');
    printat(1, 4, rule.c_str(), uicolors[13]);
    printat(1, 20, rule.c_str(), uicolors[13]);
}

// Queue one DIR's listing; sets outabort when the run must stop. False when the DIR is
// skipped (no record, no listing file): then the keyboard is not polled for it either.
bool queuedir(uint8_t conf, uint16_t dir, bool sort) {
    dirrec rec{};
    if (getdirrec(conf, dir, &rec) != 0 || !listingfile(rec.path)) return false;
    if (sort) {
        if (backuplisting(rec.path, rec.sort, rec.descr) != 0) outabort = 1;
    } else if (!inworklist(rec.path)) {
        if (queueunsaved(rec.path, nocolormark(rec.descr), 0) != 0) outabort = 1;
    }
    return true;
}

}  // namespace

void sortcolorize() {
    if (!hostready()) return;
    const int sort = asksort();
    if (sort < 0) return;
    defrec.colorize = 1;
    if (worklistcreate() != 0) return;
    drawscreen();
    outabort = 0;
    outlines = 0;
    outcontinue = defrec.nonstop;
    const dirwalk walk;
    for (int conf = 0; conf <= highconf && !outabort; ++conf) {
        const int last = dircounts[conf] + (conftab[conf].skipupload == 0 ? 1 : 0);
        for (int dir = 1; dir <= last && !outabort; ++dir) {
            if (queuedir(static_cast<uint8_t>(conf), static_cast<uint16_t>(dir), sort == 1) &&
                escpoll())
                outabort = 1;
        }
    }
    worklistclose();
    if (!outabort) runworklist();
    if (!batchmode && !outabort) closingpause();
}
