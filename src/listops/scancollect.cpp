#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include "fileio/checked.h"
#include "hostcfg/datafile.h"
#include "hostcfg/dirlst.h"
#include "hostcfg/lookup.h"
#include "hostcfg/readline.h"
#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "listops/escpoll.h"
#include "listops/scanentry.h"
#include "listops/scanstate.h"
#include "listops/showline.h"
#include "platform/dos.h"

namespace {

// The directory that scandirectory lists for a path: names are case-insensitive and a
// missing final backslash is added there, so "d:\files\two" and "D:\FILES\TWO\" are one
// directory, and scanning it twice would report each of its files as a duplicate of itself.
std::string dirkey(const std::string& path) {
    std::string key = pathkey(path.c_str());
    if (!key.empty() && key.back() != '\\') key += '\\';
    return key;
}

// `dir` is a download path as readdlpath gives it: ending in "\\" unless it is empty.
int addpathdir(const char* dir) {
    const size_t length = std::strlen(dir);
    if (length > PATH_MAX_CHARS + 1) {
        // It does not fit a path list record: reported among the directories, not scanned,
        // once however many conferences list it.
        if (std::find(scan.longpaths.begin(), scan.longpaths.end(), dir) == scan.longpaths.end())
            scan.longpaths.emplace_back(dir);
        return 0;
    }
    char block[PATHREC_SIZE] = {};
    std::memcpy(block, dir, length);
    return addpath(block);
}

// The 32 bytes of a conference record starting at a field, as the path list takes them.
const char* confblock(size_t conf, size_t offset) {
    return reinterpret_cast<const char*>(&conftab[conf]) + offset;
}

int scanpathfile(size_t conf) {
    if (conftab[conf].dlpathfile[0] == '\0') return 0;
    bfile list{};
    if (chkbopen(conftab[conf].dlpathfile, OPEN_READ | SHARE_DENYNONE, &list) != 0) return 0;
    char dir[DLPATH_SIZE];
    int result = 0;
    while (result == 0 && readdlpath(dir, sizeof dir, &list) == 0) {
        if (addpathdir(dir) != 0 || escpoll()) result = -1;
        busytick();
    }
    bclose(&list);
    return result;
}

int scandirectory(size_t dirnum) {
    const std::string& path = scan.paths[dirnum];
    if (reportf("%s\r\n", path.c_str()) != 0) return -1;
    if (dirnum >= MAX_DIRECTORIES)
        return reportf("  (not scanned: more than %zu directories)\r\n", MAX_DIRECTORIES);
    // A download path typed without its final backslash still names the directory.
    char spec[PATHREC_SIZE + 8];
    std::snprintf(spec, sizeof spec, "%s", path.c_str());
    addslash(spec);
    std::strcat(spec, "*.*");
    findarea area{};
    for (int found = dosfindfirst(spec, ATTR_ARCHIVE, &area); found == 0;
         found = dosfindnext(&area)) {
        scanrec rec{};
        rec.kind = 0;
        std::snprintf(rec.name, sizeof rec.name, "%s", area.name);
        rec.date = area.date;
        rec.size = static_cast<int32_t>(area.size);
        rec.where = static_cast<uint16_t>(dirnum);
        if (storescan(rec) != 0 || escpoll()) return -1;
    }
    return 0;
}

// Read one listing's entry lines into scan records. -1 (outabort set) on Esc, a refused
// record or a failed report write.
int scanlisting(bfile* listing, uint16_t number) {
    char line[LISTLINE_SIZE];
    // The rest of a line longer than the buffer comes as a piece of its own; it does not
    // start a line, so it is never an entry.
    bool midline = false;
    while (bgets(line, sizeof line, listing) == 0) {
        const bool linestart = !midline;
        midline = (listing->flags & BF_SPLIT) != 0;
        scanrec rec{};
        if (linestart && scanentry(line, rec)) {
            rec.where = number;
            if (storescan(rec) != 0) {
                outabort = 1;
                return -1;
            }
        }
        if (escpoll()) {
            outabort = 1;
            return -1;
        }
    }
    return 0;
}

// Scan one DIR's listing unless it was read already. -1 when the run must stop.
int scandir(size_t conf, int dir) {
    dirrec rec{};
    if (getdirrec(static_cast<uint8_t>(conf), static_cast<uint16_t>(dir), &rec) != 0) return 0;
    if (seenpath(rec.path, scan.seen) != 0 || rec.path[0] == '\0') return 0;
    if (scan.listings.size() >= MAX_LISTINGS) {
        if (reportf("%s  (not scanned: more than %zu DIR files)\r\n", rec.path, MAX_LISTINGS) == 0)
            return 0;
        outabort = 1;
        return -1;
    }
    bfile listing{};
    if (chkbopen(rec.path, OPEN_READ | SHARE_DENYNONE, &listing) != 0) return 0;
    int result = reportf("%s\r\n", rec.path);
    if (result != 0) {
        outabort = 1;
    } else {
        const uint16_t number = static_cast<uint16_t>(scan.listings.size());
        scan.listings.push_back({static_cast<uint8_t>(conf), static_cast<uint16_t>(dir)});
        result = scanlisting(&listing, number);
    }
    bclose(&listing);
    return result;
}

}  // namespace

int reportf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The report is read with a pager or an editor: a control byte of a name (an ESC of a
    // coloured CNAMES name) would act on the reader's terminal. Only line ends stay.
    for (char* p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == '\r' && p[1] == '\n') {
            ++p;
        } else if (byte < ' ' || byte == 0x7F) {
            *p = '?';
        }
    }
    return bputs(text, &scan.report) == 0 ? 0 : -1;
}

int storescan(const scanrec& rec) {
    const int stored = virtstore(scan.count, &rec);
    if (stored != 0) return -1;
    busychar(slottab[scan.count].kind == VSLOT_SWAP ? '*' : '.');
    ++scan.count;
    busytick();
    return 0;
}

int addpath(const char* block) {
    const std::string path(block, strnlen(block, PATHREC_SIZE));
    std::string key = dirkey(path);
    if (scan.pathkeys.count(key) != 0) return 0;
    if (chkwrite(scan.pathhandle, block, PATHREC_SIZE) != 0) return -1;
    scan.paths.push_back(path);
    scan.pathkeys.insert(std::move(key));
    return 0;
}

int scanconfig() {
    for (size_t conf : scan.included) {
        if (addpath(confblock(conf, offsetof(confrec, pubupdir))) != 0 ||
            addpath(confblock(conf, offsetof(confrec, privupdir))) != 0)
            return -1;
        busytick();
    }
    for (size_t conf : scan.included)
        if (scanpathfile(conf) != 0) return -1;
    return 0;
}

int scandisk() {
    if (reportf("\r\nDisk directories scanned\r\n========================\r\n") != 0) return -1;
    for (size_t dirnum = 0; dirnum < scan.paths.size(); ++dirnum)
        if (!scan.paths[dirnum].empty() && scandirectory(dirnum) != 0) return -1;
    for (const std::string& path : scan.longpaths)
        if (reportf("%s  (not scanned: path longer than %zu characters)\r\n", path.c_str(),
                    PATH_MAX_CHARS) != 0)
            return -1;
    scan.diskcount = scan.count;
    return reportf("\r\n");
}

int scanlistings() {
    if (reportf("DIR files scanned\r\n=================\r\n") != 0) return -1;
    seenclear(scan.seen);
    const dirwalk walk;
    for (size_t conf : scan.included) {
        const int last = dircounts[conf] + (conftab[conf].skipupload == 0 ? 1 : 0);
        for (int dir = 0; dir <= last; ++dir)
            if (scandir(conf, dir) != 0) return -1;
    }
    return reportf("\r\n");
}
