#include "maint/dupcheck.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "fileio/bfile.h"
#include "hostcfg/defaults.h"
#include "kit/video.h"
#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "listops/writelisting.h"
#include "maint/askdupkeep.h"
#include "platform/dos.h"

namespace {

constexpr int STATUS_COL = 2, STATUS_ROW = 19, STATUS_RIGHT = 45;

void clearstatus() {
    clearbox(STATUS_COL, STATUS_ROW, STATUS_RIGHT, STATUS_ROW, uicolors[13]);
}

void status(const char* word, unsigned period) {
    printcur(STATUS_COL, STATUS_ROW, word, uicolors[11]);
    busystart('.', 0, period);
}

std::string namekey(const fileentry& rec) {
    return {rec.ent.oldname, ::strnlen(rec.ent.oldname, sizeof rec.ent.oldname)};
}

// The entry lines that are not marked for deletion, by name, each list in line order.
using namegroups = std::unordered_map<std::string, std::vector<int>>;

namegroups groupnames(std::vector<int>& order) {
    namegroups groups;
    fileentry rec;
    for (int i = 0; i < reccount; ++i) {
        if (virtfetch(i, &rec) != 0 || rec.kind != LINE_ENTRY || rec.ent.mark == MARK_DELETE)
            continue;
        order.push_back(i);
        groups[namekey(rec)].push_back(i);
    }
    return groups;
}

void dropline(int index, fileentry& rec, std::vector<bool>& dropped) {
    rec.ent.mark = MARK_DELETE;
    virtupdate(index, &rec);
    dropped[static_cast<size_t>(index)] = true;
}

// Every line is compared with each later line of its name that is still kept, in line
// order, exactly as a comparison of all pairs would meet them; only the pairs with one
// name are visited, so a long listing costs one pass over the store. A line dropped by an
// answer is still compared with the lines after it. True when a line was dropped.
bool askpairs() {
    std::vector<int> order;
    const namegroups groups = groupnames(order);
    std::vector<bool> dropped(static_cast<size_t>(reccount), false);
    bool changed = false;
    fileentry first;
    fileentry second;
    for (const int i : order) {
        busytick();
        if (dropped[static_cast<size_t>(i)] || virtfetch(i, &first) != 0) continue;
        for (const int j : groups.at(namekey(first))) {
            if (j <= i || dropped[static_cast<size_t>(j)] || virtfetch(j, &second) != 0) continue;
            const int keep = askdupkeep(first, second);
            if (keep == 1) {
                dropline(j, second, dropped);
                changed = true;
            } else if (keep == 2) {
                dropline(i, first, dropped);
                changed = true;
            }
        }
    }
    return changed;
}

void checklisting(const char* path) {
    const std::string message = std::string("Check Dupe: ") + path;
    showline(message.c_str(), uicolors[10]);
    status("Reading", 32);
    if (readlisting(path, linelimit(), 0, 0, 1) == 0 && reccount > 0) {
        clearstatus();
        status("Scanning", 256);
        const bool changed = askpairs();
        clearstatus();
        if (changed) {
            status("Writing", 32);
            writelisting(path, false);
            if (defrec.colorize != 0) writelisting(path, true);
        } else {
            printat(STATUS_COL, STATUS_ROW, "No changes made", uicolors[11]);
        }
    }
    virtfree(reccount);
}

}  // namespace

void dupcheck() {
    bfile list{};
    if (chkbopen(WORKLIST_NAME, OPEN_READ | SHARE_DENYNONE, &list) != 0) return;
    std::string line;
    while (nextrecord(&list, line))
        if (const std::string path = recordpath(line.c_str()); !path.empty())
            checklisting(path.c_str());
    bclose(&list);
}
