#include "hostcfg/dirlst.h"

#include <algorithm>
#include <cstring>

#include "fileio/checked.h"
#include "listing/findentry.h"
#include "listing/strings.h"
#include "platform/dos.h"

int16_t dircounts[MAXCONF + 1];

namespace {

const char* fieldat(const uint8_t* whole, unsigned offset) {
    return reinterpret_cast<const char*>(whole + offset);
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
    // Each field is read up to a NUL or its width: the record's arrays are one byte wider.
    static_assert(sizeof rec->path == DIRLST_PATHLEN + 1);
    static_assert(sizeof rec->subdir == DIRLST_SUBDIRLEN + 1);
    static_assert(sizeof rec->descr == DIRLST_DESCRLEN + 1);
    copytext(rec->path, fieldat(whole, DIRLST_PATHOFS));
    copytext(rec->subdir, fieldat(whole, DIRLST_SUBDIROFS));
    copytext(rec->descr, fieldat(whole, DIRLST_DESCROFS));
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
    // Only an ordinary file counts: a device or FIFO (system 04h) holds no records.
    if (attr < 0 || (attr & (ATTR_DIRECTORY | ATTR_VOLUME | ATTR_SYSTEM)) != 0) return 0;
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
