#include <cstdio>
#include <cstring>

#include "fileio/bfile.h"
#include "fileio/checked.h"
#include "fileio/progstate.h"
#include "hostcfg/defaults.h"
#include "kit/video.h"
#include "listing/busy.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/comparelines.h"
#include "listops/escpoll.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "listops/writelisting.h"
#include "platform/dos.h"

namespace {

constexpr int WORKLINE_MAX = 99;
constexpr int STATUS_COL = 2, STATUS_ROW = 19, STATUS_RIGHT = 45;

// One listing record of the work list, taken apart.
struct queued {
    char path[WORKLINE_MAX + 1];
    int order;      // 1-4: to be sorted
    bool colorize;  // to be colorized
};

bool parse(const char* line, queued* q) {
    const std::string path = recordpath(line);
    if (path.empty()) return false;
    q->order = line[std::strlen(line) - 1] - '0';
    std::memcpy(q->path, path.c_str(), path.size() + 1);
    q->colorize = defrec.colorize != 0 && std::strstr(line, "*nc*") == nullptr;
    return true;
}

bool sortdue(const queued& q) {
    return q.order >= SORT_NAMEUP && q.order <= SORT_DATEDOWN;
}

void announce(const queued& q) {
    char message[160];
    if (sortdue(q)) {
        const bool bydate = q.order == SORT_DATEUP || q.order == SORT_DATEDOWN;
        const bool down = q.order == SORT_NAMEDOWN || q.order == SORT_DATEDOWN;
        std::snprintf(message, sizeof message, "Sorting   : %s by %s (%sscending)", q.path,
                      bydate ? "Date" : "Name", down ? "De" : "A");
    } else {
        std::snprintf(message, sizeof message, "Colorizing: %s", q.path);
    }
    showline(message, uicolors[10]);
}

void status(const char* word, unsigned period) {
    clearbox(STATUS_COL, STATUS_ROW, STATUS_RIGHT, STATUS_ROW, uicolors[13]);
    printcur(STATUS_COL, STATUS_ROW, word, uicolors[11]);
    busystart('.', 0, period);
}

void process(const queued& q) {
    announce(q);
    openlisting(q.path, defrec.maxlines > 0 ? static_cast<unsigned>(defrec.maxlines) : 0);
    status("Reading", 32);
    if (loadlisting(q.path, 0, 0, 1) != 0) {
        // A listing left as it was because it could not be read: a batch run's exit code
        // tells.
        batchfailed();
        virtfree(reccount);
        return;
    }
    bool sorted = false;
    if (sortdue(q)) {
        const sortrange range = middlerange(reccount);
        if (range.count > 0) {
            status("Sorting", 256);
            sortmiddle(range, q.order);
            sorted = true;
        }
    }
    status("Writing", 32);
    if (sorted) writelisting(q.path, false);
    if (q.colorize) writelisting(q.path, true);
    virtfree(reccount);
}

}  // namespace

void runworklist() {
    bfile list{};
    if (chkbopen(WORKLIST_NAME, OPEN_READ | SHARE_DENYNONE, &list) != 0) return;
    char line[WORKLINE_MAX + 1];
    while (!outabort && bgets(line, sizeof line, &list) == 0) {
        queued q;
        if (!parse(line, &q) || (!sortdue(q) && !q.colorize)) continue;
        process(q);
        if (escpoll()) outabort = 1;
    }
    bclose(&list);
}
