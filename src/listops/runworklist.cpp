/*
 * Works through the queued listings one at a time: a record is parsed, announced, read in, sorted
 * if its order asks for it, and written back. The loaded records and `reccount` are shared state,
 * so one listing is released before the next is read. Esc sets `outabort`, which ends the loop,
 * while a listing that cannot be read only marks the run failed and the loop goes on.
 */
#include <cstdio>
#include <cstring>
#include <string>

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

constexpr int STATUS_COL = 2, STATUS_ROW = 19, STATUS_RIGHT = 45;

// One listing record of the work list, taken apart.
struct queued {
    std::string path;
    int order;      // 1-4: to be sorted
    bool colorize;  // to be colorized
};

bool parse(const std::string& line, queued* q) {
    q->path = recordpath(line.c_str());
    if (q->path.empty()) return false;
    // The record's last character is the sort order: '3' gives 3, '0' gives 0, and sortdue takes a
    // value outside 1-4 as no sorting.
    q->order = line.back() - '0';
    q->colorize = defrec.colorize != 0 && line.find("*nc*") == std::string::npos;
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
        std::snprintf(message, sizeof message, "Sorting   : %s by %s (%sscending)", q.path.c_str(),
                      bydate ? "Date" : "Name", down ? "De" : "A");
    } else {
        std::snprintf(message, sizeof message, "Colorizing: %s", q.path.c_str());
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
    status("Reading", 32);
    if (readlisting(q.path.c_str(), linelimit(), 0, 0, 1) != 0) {
        // A listing left as it was because it could not be read: a batch run's exit
        // code tells.
        batchfailed();
        virtfree(reccount);
        return;
    }
    // Stays false when the middle range is empty, so a listing with nothing to sort is not
    // rewritten for sorting.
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
    if (sorted) writelisting(q.path.c_str(), false);
    // When both are due the listing is written twice, first sorted, then colorized.
    if (q.colorize) writelisting(q.path.c_str(), true);
    virtfree(reccount);
}

}  // namespace

void runworklist() {
    bfile list{};
    if (chkbopen(WORKLIST_NAME, OPEN_READ | SHARE_DENYNONE, &list) != 0) return;
    std::string line;
    while (!outabort && nextrecord(&list, line)) {
        queued q;
        if (!parse(line, &q) || (!sortdue(q) && !q.colorize)) continue;
        process(q);
        // Polled after the listing's writes, so an Esc seen here stops the run between two
        // listings.
        if (escpoll()) outabort = 1;
    }
    bclose(&list);
}
