#include "hostcfg/dirlst.h"

#include <algorithm>
#include <cstring>

#include "fileio/checked.h"
#include "listing/findentry.h"
#include "listing/strings.h"
#include "platform/dos.h"

int16_t dircounts[MAXCONF + 1];

namespace {

void copyfield(char* to, const uint8_t* from, unsigned width) {
    unsigned n = 0;
    while (n < width && from[n] != 0) {
        to[n] = static_cast<char>(from[n]);
        ++n;
    }
    to[n] = '\0';
}

void putfield(uint8_t* to, const char* from, unsigned width) {
    std::memcpy(to, from, strnlen(from, width));
}

}  // namespace

void dirfromraw(const uint8_t* raw, unsigned length, dirrec* rec) {
    uint8_t whole[DIRLST_RECSIZE];
    std::memset(whole, ' ', sizeof whole);
    whole[DIRLST_SORTOFS] = SORT_NONE;
    std::memcpy(whole, raw, std::min<unsigned>(length, DIRLST_RECSIZE));
    copyfield(rec->path, whole + DIRLST_PATHOFS, DIRLST_PATHLEN);
    copyfield(rec->subdir, whole + DIRLST_SUBDIROFS, DIRLST_SUBDIRLEN);
    copyfield(rec->descr, whole + DIRLST_DESCROFS, DIRLST_DESCRLEN);
    rec->sort = whole[DIRLST_SORTOFS];
}

void readdirlst(dirrec* records, int count, const char* path) {
    const int handle = dosopen(path, OPEN_READ);
    if (handle < 0) return;
    uint8_t raw[DIRLST_RECSIZE];
    for (int i = 0; i < count; ++i) {
        const int n = dosread(handle, raw, sizeof raw);
        if (n <= 0) break;
        dirfromraw(raw, static_cast<unsigned>(n), &records[i]);
        if (n < static_cast<int>(sizeof raw)) break;
    }
    dosclose(handle);
}

int writedirlst(dirrec* records, int count, const char* path) {
    const int handle = chkcreate(path, OPEN_WRITE | SHARE_DENYALL, 0);
    if (handle < 0) return -1;
    bool written = true;
    for (int i = 0; i < count && written; ++i) {
        dirrec& rec = records[i];
        rec.path[sizeof rec.path - 1] = '\0';
        striptrailing(rec.path, ' ');
        if (static_cast<uint8_t>(rec.path[0]) <= ' ') continue;
        uint8_t raw[DIRLST_RECSIZE];
        std::memset(raw, ' ', sizeof raw);
        putfield(raw + DIRLST_PATHOFS, rec.path, DIRLST_PATHLEN);
        putfield(raw + DIRLST_SUBDIROFS, rec.subdir, DIRLST_SUBDIRLEN);
        putfield(raw + DIRLST_DESCROFS, rec.descr, DIRLST_DESCRLEN);
        raw[DIRLST_SORTOFS] = rec.sort;
        written = chkwrite(handle, raw, sizeof raw) == 0;
    }
    // A failed write discards the new file at close and the old DIR.LST stays, so the
    // save did not happen.
    if (!written) {
        dosclose(handle);
        return -1;
    }
    return chkclose(handle);
}

int16_t countdirlst(const char* path) {
    if (path[0] == '\0' || std::strpbrk(path, "*?") != nullptr) return 0;
    const int attr = findentry(path);
    if (attr < 0 || (attr & (ATTR_DIRECTORY | ATTR_VOLUME)) != 0) return 0;
    const uint32_t records = findarea.size / DIRLST_RECSIZE;
    return static_cast<int16_t>(records > INT16_MAX ? INT16_MAX : records);
}

void filldircounts() {
    std::memset(dircounts, 0, sizeof dircounts);
    if (!hostloaded) return;
    for (int conf = 0; conf <= highconf; ++conf) {
        dircounts[conf] = countdirlst(conftab[conf].dirlstpath);
    }
}
