// Find first and next. DOS keeps a search's state in the caller's transfer area; ours
// is too big for its 21 bytes, so the area holds a ticket to one of a few search slots.
// A slot is given back as soon as its last entry is handed out, so lookups of one name
// (the most common search) never take one from a search still running; when all are
// taken, the search unused longest loses its slot and ends.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_attrs.h"
#include "platform/dos_dates.h"
#include "platform/dos_dircache.h"
#include "platform/dos_errors.h"
#include "platform/dos_names.h"
#include "platform/dos_paths.h"

namespace {

struct foundentry {
    std::string name;      // upper-cased, as the program sees it
    std::string spelling;  // on Linux
    uint8_t attrib = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t size = 0;
};

struct searchslot {
    uint32_t ticket = 0;  // 0: free
    std::vector<foundentry> entries;
    size_t next = 0;
    uint64_t lastuse = 0;
};

constexpr size_t SLOTS = 32;
constexpr uint32_t TICKETMARK = 0x544C5646;  // "TLVF"
searchslot slots[SLOTS];
uint32_t lastticket = 0;
uint64_t uses = 0;

// Which entries a search returns: normal files always; hidden, system and directory
// entries only when the mask asks for them (read-only and archive bits do not matter).
bool wanted(uint8_t attrib, int mask) {
    const int special = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
    return (attrib & special & ~mask) == 0;
}

std::string childpath(const std::string& dir, const std::string& linuxname) {
    return dir == "/" ? dir + linuxname : dir + "/" + linuxname;
}

void describe(const std::string& dir, const std::string& linuxname, const std::string& name,
              const struct stat& st, foundentry& out) {
    const std::string path = childpath(dir, linuxname);
    out.name = name;
    out.spelling = linuxname;
    out.attrib = dosattrof(path, st);
    dospackdate(st.st_mtime, &out.date, &out.time);
    bool file = S_ISREG(st.st_mode);
    out.size = !file ? 0 : st.st_size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(st.st_size);
}

// Where two Linux entries differ only in case, the program sees the one that opening
// its upper-case name reaches: the exact spelling, else the first in byte order.
bool preferred(const foundentry& candidate, const foundentry& held) {
    if (held.spelling == held.name) return false;
    if (candidate.spelling == candidate.name) return true;
    return candidate.spelling < held.spelling;
}

// The entry `spelling` of `dir`, described as the program sees it under `name`; false when
// it is gone or the mask leaves it out.
bool describeentry(const std::string& dir, const std::string& spelling, const std::string& name,
                   int mask, foundentry& out) {
    struct stat st {};
    if (spelling.empty() || stat(childpath(dir, spelling).c_str(), &st) != 0) return false;
    describe(dir, spelling, name, st, out);
    return wanted(out.attrib, mask);
}

// A name without wildcards is looked up as opening it would, not searched for.
// The exact spelling is tried first, with the stat that describes it.
std::vector<foundentry> findexact(const dospath& where, int mask) {
    std::vector<foundentry> found;
    foundentry item;
    if (describeentry(where.parent, where.name, where.name, mask, item) ||
        describeentry(where.parent, dosfindname(where.parent, where.name), where.name, mask,
                      item)) {
        found.push_back(item);
    }
    return found;
}

std::vector<foundentry> listdirectory(const dospath& where, int mask) {
    if (where.name.find_first_of("?*") == std::string::npos) return findexact(where, mask);
    std::vector<foundentry> found;
    DIR* listing = opendir(where.parent.c_str());
    if (listing == nullptr) return found;
    // Each entry is stated relative to the open directory: the kernel then looks up one
    // name per file, not the whole path again.
    const int dirfd = ::dirfd(listing);
    bool root = where.parts.empty();
    const bool everything = where.name == "*.*";  // every 8.3 name matches it
    while (const dirent* entry = readdir(listing)) {
        std::string linuxname = entry->d_name;
        bool dots = linuxname == "." || linuxname == "..";
        if (dots ? root : !dosvisiblename(linuxname)) continue;
        std::string name = dosuppername(linuxname);
        if (!everything && !doswildmatch(where.name, name)) continue;
        struct stat st {};
        if (fstatat(dirfd, entry->d_name, &st, 0) != 0) continue;
        foundentry item;
        describe(where.parent, linuxname, name, st, item);
        if (wanted(item.attrib, mask)) found.push_back(std::move(item));
    }
    closedir(listing);
    std::sort(found.begin(), found.end(), [](const foundentry& a, const foundentry& b) {
        return a.name != b.name ? a.name < b.name : preferred(a, b);
    });
    found.erase(
        std::unique(found.begin(), found.end(),
                    [](const foundentry& a, const foundentry& b) { return a.name == b.name; }),
        found.end());
    return found;
}

void fillarea(findarea* area, const foundentry& entry) {
    area->attrib = entry.attrib;
    area->time = entry.time;
    area->date = entry.date;
    area->size = entry.size;
    std::memset(area->name, 0, sizeof area->name);
    std::memcpy(area->name, entry.name.data(), std::min(entry.name.size(), sizeof area->name - 1));
}

void writeticket(findarea* area, uint32_t ticket, uint8_t index) {
    std::memset(area->reserved, 0, sizeof area->reserved);
    std::memcpy(area->reserved, &TICKETMARK, sizeof TICKETMARK);
    std::memcpy(area->reserved + 4, &ticket, sizeof ticket);
    area->reserved[8] = index;
}

searchslot* slotof(const findarea* area) {
    uint32_t mark = 0, ticket = 0;
    std::memcpy(&mark, area->reserved, sizeof mark);
    std::memcpy(&ticket, area->reserved + 4, sizeof ticket);
    uint8_t index = area->reserved[8];
    if (mark != TICKETMARK || ticket == 0 || index >= SLOTS) return nullptr;
    searchslot& slot = slots[index];
    return slot.ticket == ticket ? &slot : nullptr;
}

// A free slot, else the one unused longest.
uint8_t freeslot() {
    size_t best = 0;
    for (size_t i = 0; i < SLOTS; ++i) {
        if (slots[i].ticket == 0) return static_cast<uint8_t>(i);
        if (slots[i].lastuse < slots[best].lastuse) best = i;
    }
    return static_cast<uint8_t>(best);
}

// Hand out the next entry; with the last one the slot is free again, and a find next
// on the area ends the search (18).
int handout(searchslot& slot, findarea* area) {
    fillarea(area, slot.entries[slot.next++]);
    slot.lastuse = ++uses;
    if (slot.next == slot.entries.size()) slot = searchslot{};
    return 0;
}

}  // namespace

int dosfindfirst(const char* pattern, int attrmask, findarea* area) {
    if (area == nullptr) {
        dosfail(DOSERR_BLOCK);
        return -1;
    }
    dospath where;
    if (int code = dosresolve(pattern, pathkind::pattern, where); code != 0) {
        dosfail(static_cast<uint16_t>(code));
        return -1;
    }
    if (!dosisdirectory(where.parent)) {
        dosfail(DOSERR_NOPATH);
        return -1;
    }
    // A search for the volume label alone: there is none.
    std::vector<foundentry> found;
    if (attrmask != ATTR_VOLUME) found = listdirectory(where, attrmask);
    // No entry or only one: nothing is left for a find next, which then ends (18).
    std::memset(area->reserved, 0, sizeof area->reserved);
    if (found.size() <= 1) {
        if (found.empty()) {
            dosfail(DOSERR_NOMORE);
            return -1;
        }
        fillarea(area, found.front());
        return 0;
    }
    if (++lastticket == 0) ++lastticket;
    uint8_t index = freeslot();
    searchslot& slot = slots[index];
    slot = searchslot{lastticket, std::move(found), 0, ++uses};
    writeticket(area, lastticket, index);
    return handout(slot, area);
}

dosfolder dosopenfolder(const char* dir) {
    dosfolder folder;
    folder.dir = dir;
    // Any plain name resolves the directory part as every name in it would.
    dospath where;
    folder.code = dosresolve((folder.dir + "X").c_str(), pathkind::pattern, where);
    if (folder.code == 0 && !dosdirectoryrechecked(where.parent)) folder.code = DOSERR_NOPATH;
    folder.hostpath = where.parent;
    return folder;
}

int dosfindin(const dosfolder& folder, const char* name, int attrmask, findarea* area) {
    if (area == nullptr) {
        dosfail(DOSERR_BLOCK);
        return -1;
    }
    std::string upper = name;
    if (upper.find_first_of("?*") != std::string::npos || attrmask == ATTR_VOLUME ||
        upper.find_first_of("\\/:") != std::string::npos)
        return dosfindfirst((folder.dir + name).c_str(), attrmask, area);
    int code = folder.code;
    if (code == 0 &&
        (folder.dir.size() + upper.size() >= DOS_MAXPATH || !dosnormcomponent(upper, true)))
        code = DOSERR_NOPATH;
    if (code != 0) {
        dosfail(static_cast<uint16_t>(code));
        return -1;
    }
    upper = dosuppername(upper);
    foundentry entry;
    const bool found = describeentry(folder.hostpath, dosindexedname(folder.hostpath, upper), upper,
                                     attrmask, entry);
    std::memset(area->reserved, 0, sizeof area->reserved);
    if (!found) {
        dosfail(DOSERR_NOMORE);
        return -1;
    }
    fillarea(area, entry);
    return 0;
}

int dosfindnext(findarea* area) {
    if (area == nullptr) {
        dosfail(DOSERR_BLOCK);
        return -1;
    }
    searchslot* slot = slotof(area);
    if (slot == nullptr) {
        dosfail(DOSERR_NOMORE);
        return -1;
    }
    return handout(*slot, area);
}
