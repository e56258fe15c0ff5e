#include "maint/batchadd.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fileio/progstate.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "hostcfg/lookup.h"
#include "kit/video.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "listops/escpoll.h"
#include "listops/hostmissing.h"
#include "listops/listingfile.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "listops/writelisting.h"
#include "maint/adddiskfiles.h"
#include "maint/inlisting.h"
#include "platform/dos.h"

namespace {

constexpr const char* ALLFILES = "*.*";

// One listing file with the first DIR that names it.
struct target {
    dirrec rec;
    uint8_t conf;
    uint16_t dir;
    std::string folder;  // the key of its attached subdirectory
};

// The folder a subdirectory names, however it is spelled.
std::string folderkey(const char* subdir) {
    std::string dir = subdir;
    dir.erase(dir.find_last_not_of(' ') + 1);
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/' && dir.back() != ':') dir += '\\';
    std::string linuxpath;
    return dostolinux(dir.c_str(), linuxpath) == 0 ? linuxpath : pathkey(dir.c_str());
}

// Every DIR with a listing, in conference and DIR order; its folder is empty when it has
// no attached subdirectory. A listing named by several DIRs is there once for each.
std::vector<target> attached() {
    std::vector<target> found;
    const dirwalk walk;
    for (int conf = 0; conf <= highconf; ++conf) {
        const int last = dircounts[conf] + (conftab[conf].skipupload == 0 ? 1 : 0);
        for (int dir = 1; dir <= last; ++dir) {
            target t{};
            t.conf = static_cast<uint8_t>(conf);
            t.dir = static_cast<uint16_t>(dir);
            if (getdirrec(t.conf, t.dir, &t.rec) != 0 || !listingfile(t.rec.path)) continue;
            striptrailing(t.rec.subdir, ' ');
            if (t.rec.subdir[0] != '\0') t.folder = folderkey(t.rec.subdir);
            found.push_back(t);
        }
    }
    return found;
}

// Each listing once, with the first DIR that names it: the one its new files go to (none
// when that DIR has no folder).
std::vector<target> firstofeach(const std::vector<target>& dirs) {
    std::vector<target> found;
    std::set<std::string> seen;
    for (const target& t : dirs)
        if (seen.insert(pathkey(t.rec.path)).second && !t.folder.empty()) found.push_back(t);
    return found;
}

bool loadstore(const target& t) {
    return readlisting(t.rec.path, linelimit(), t.conf, t.dir, 0) == 0;
}

// Whether the folder holds a file that none of the names lists.
bool hasnewfile(const char* subdir, const listednames& names) {
    const std::string pattern = joinpath(subdir, ALLFILES);
    findarea file{};
    for (int more = dosfindfirst(pattern.c_str(), ATTR_ARCHIVE, &file); more == 0;
         more = dosfindnext(&file))
        if (inlisting(names, file.name) == 0) return true;
    return false;
}

struct tally {
    unsigned files = 0;
    unsigned listings = 0;
};

// The new files of one listing's folder appended, the listing backed up and queued first
// and written afterwards. False when the run must stop.
bool addto(const target& t, listednames& names, tally& sums) {
    if (backuplisting(t.rec.path, t.rec.sort, t.rec.descr) != 0) return false;
    if (!inworklist(t.rec.path)) return true;  // not backed up: left as it is
    if (!loadstore(t)) {
        if (batchmode) exitcode = 1;
        virtfree(reccount);
        return true;
    }
    std::vector<std::string> added;
    const bool full = addnewfiles(t.rec.subdir, t.conf, t.dir, names, &added) != 0;
    for (const std::string& file : added) {
        const std::string message = "Added    : " + file + " to " + t.rec.path;
        showline(message.c_str(), uicolors[10]);
    }
    if (full) {
        const std::string message =
            std::string("Line limit: ") + t.rec.path + " takes no more entries";
        showline(message.c_str(), uicolors[2]);
        exitcode = 1;
    }
    if (!added.empty()) {
        writelisting(t.rec.path, 0);
        sums.files += static_cast<unsigned>(added.size());
        sums.listings += 1;
    }
    virtfree(reccount);
    return true;
}

void drawscreen() {
    clearbox(1, 2, 78, 23, uicolors[0]);
    printat(1, 3, "Add New Files to DIR Files", uicolors[10]);
    const std::string rule(78, '\xC4');
    printat(1, 4, rule.c_str(), uicolors[13]);
    printat(1, 20, rule.c_str(), uicolors[13]);
}

}  // namespace

void adduploads() {
    if (!hostready()) return;
    if (worklistcreate() != 0) return;
    drawscreen();
    outabort = 0;
    outlines = 0;
    outcontinue = defrec.nonstop;
    const std::vector<target> dirs = attached();
    const std::vector<target> listings = firstofeach(dirs);
    // What the listings attached to a folder (by any DIR) name, so that no file is listed
    // twice; each listing is read once.
    std::map<std::string, listednames> listed;
    std::map<std::string, std::optional<listednames>> names;  // by listing; none: unread
    // A listing that cannot be read hides the names it holds: its folders get no new
    // entry, or another listing there would list them a second time.
    std::set<std::string> unread;
    for (const target& t : dirs) {
        if (t.folder.empty()) continue;
        const std::string key = pathkey(t.rec.path);
        if (names.count(key) == 0) {
            names[key] = loadstore(t) ? std::optional<listednames>(entrynames()) : std::nullopt;
            virtfree(reccount);
        }
        if (names[key]) {
            listed[t.folder].insert(names[key]->begin(), names[key]->end());
        } else if (unread.insert(t.folder).second) {
            const std::string message = std::string("Not added: the new files of ") + t.rec.subdir +
                                        ", as " + t.rec.path + " cannot be read";
            showline(message.c_str(), uicolors[2]);
            batchfailed();
        }
    }
    tally sums;
    for (const target& t : listings) {
        if (outabort) break;
        if (unread.count(t.folder) != 0) continue;
        listednames& names = listed[t.folder];
        if (hasnewfile(t.rec.subdir, names) && !addto(t, names, sums)) outabort = 1;
        if (escpoll()) outabort = 1;
    }
    worklistclose();
    char summary[96];
    std::snprintf(summary, sizeof summary, "Added %u new files to %u DIR files", sums.files,
                  sums.listings);
    showline(summary, uicolors[10]);
    if (!outabort) runworklist();
    if (!batchmode && !outabort) closingpause();
}
