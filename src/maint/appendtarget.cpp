#include "maint/appendtarget.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "fileio/bfile.h"
#include "fileio/checked.h"
#include "kit/video.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listops/filestamp.h"
#include "listops/listingfile.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/applymarkswork.h"
#include "platform/dos.h"

char outputlisting[31];

namespace {

constexpr uint8_t CTRL_Z = 0x1A;

struct target {
    bool open = false;
    std::string path;
    bfile file{};
};

target current;
std::unordered_set<std::string> created;  // pathkey of the listings this run created

// The listing's bytes up to its trailing Ctrl-Z marks; false after a read error.
bool readwhole(const char* path, std::vector<uint8_t>& data) {
    const int handle = chkopen(path, OPEN_READ | SHARE_DENYWRITE);
    if (handle < 0) return false;
    uint8_t block[4096];
    int got = 0;
    while ((got = chkread(handle, block, sizeof block)) > 0)
        data.insert(data.end(), block, block + got);
    dosclose(handle);
    while (!data.empty() && data.back() == CTRL_Z) data.pop_back();
    return got == 0;
}

// The listing is rewritten whole with the entries added: a crash or a full disk leaves
// either the old listing or the new one, never one cut in the middle of a line.
int openexisting(const char* path, int sort, const char* descr) {
    if (!created.count(pathkey(path))) {
        const char* other = backupclash(path);
        if (other != nullptr) {
            char message[160];
            std::snprintf(message, sizeof message, "Unchanged : %s and %s share one backup file",
                          path, other);
            showline(message, uicolors[2]);
            return -1;
        }
        // A backup that failed leaves the listing out of the work list: then nothing
        // could put it back, so nothing is appended.
        if (backuplisting(path, sort, descr) != 0 || !inworklist(path)) return -1;
    }
    std::vector<uint8_t> data;
    if (!readwhole(path, data)) return -1;
    if (chkbopen(path, OPEN_WRITE | SHARE_DENYWRITE, &current.file) != 0) return -1;
    if (!data.empty() &&
        chkwrite(current.file.handle, data.data(), static_cast<unsigned>(data.size())) != 0) {
        bdiscard(&current.file);
        return -1;
    }
    return 0;
}

int opentarget(const char* path, int sort, const char* descr) {
    if (current.open && closetarget() != 0) return -1;
    current.path = path;
    if (listingfile(path)) return openexisting(path, sort, descr);
    if (chkbopen(path, OPEN_WRITE | SHARE_DENYWRITE, &current.file) != 0) return -1;
    created.insert(pathkey(path));
    return 0;
}

// The stamp the listing being written has once it is closed: its waiting bytes written,
// its size and date as they stand (taking its place keeps them).
bool stampbeforeclose(bfile* file, filestamp& out) {
    const int32_t size = bseek(file, 0, 2);
    uint16_t date = 0;
    uint16_t time = 0;
    if (size < 0 || dosgetftime(file->handle, &date, &time) != 0) return false;
    out = {static_cast<uint32_t>(size), date, time};
    return true;
}

// A listing this run made is recorded before it takes its place, with the stamp it will
// have, so that the undo removes it, also after a crash, while it is what the run left.
int closecreated() {
    filestamp stamp{};
    int32_t at = -1;
    if (!stampbeforeclose(&current.file, stamp) ||
        (at = addrecord("=n %s %s\n", current.path.c_str(), stamptext(stamp).c_str())) < 0) {
        bdiscard(&current.file);
        return -1;
    }
    if (bclose(&current.file) == 0) return 0;
    droprecord(at);
    return -1;
}

}  // namespace

int appendtarget(const char* path, const fileentry* rec, int sort, const char* descr) {
    // DOS names ignore case: C:\FILES\DIR1 and c:\files\dir1 are one listing.
    if (path[0] != '\0' && pathkey(path) == pathkey(outputlisting)) return -1;
    if (path[0] != '\0' && (!current.open || pathkey(path) != pathkey(current.path.c_str()))) {
        if (opentarget(path, sort, descr) != 0) return -1;
        current.open = true;
    }
    if (!current.open) return -1;
    return plainline(&current.file, rec);
}

int closetarget() {
    if (!current.open) return 0;
    current.open = false;
    return created.count(pathkey(current.path.c_str())) ? closecreated() : bclose(&current.file);
}

void resettargets() {
    if (current.open) bdiscard(&current.file);
    current.open = false;
    created.clear();
}
