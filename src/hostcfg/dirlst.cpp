/*
 * Converts between the 96-byte blank-padded records on disk and NUL-terminated dirrecs, one at a
 * time or as a whole list. Single reads go through one shared window, which outlives a call only
 * while a dirwalk exists; whole-list reads bypass it and writing drops it. Both kinds of read end
 * in dirfromraw, so a short record decodes alike in each. The counts are a snapshot taken from
 * file sizes, and writing a list leaves them as they were.
 */
#include "hostcfg/dirlst.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fileio/checked.h"
#include "listing/findentry.h"
#include "listing/strings.h"
#include "platform/dos.h"

int16_t dircounts[MAXCONF + 1];

namespace {

const char* fieldat(const uint8_t* whole, unsigned offset) {
    return reinterpret_cast<const char*>(whole + offset);
}

// Stops at a NUL or at width and writes no terminator, so the target must already hold blanks.
void putfield(uint8_t* to, const char* from, unsigned width) {
    std::memcpy(to, from, strnlen(from, width));
}

constexpr uint32_t WINDOW_RECORDS = 64;

// Records first.. of the DIR.LST at path, as read; atend when the read reached the end of
// the file, so that a record past `length` is known to be missing.
struct recordwindow {
    // Living dirwalks; they may nest, and the window is dropped when the last one ends.
    int walks = 0;
    bool filled = false;
    std::string path;
    uint32_t first = 0;
    uint32_t length = 0;
    bool atend = false;
    uint8_t data[WINDOW_RECORDS * DIRLST_RECSIZE] = {};
};

recordwindow window;

// The index < first test comes before the subtraction, which would wrap. With 10 records read from
// index 0, length is 960 and atend is true, so index 12 (offset 1152) is still a hit and reads as
// blank without reopening the file.
bool inwindow(const char* path, uint32_t index) {
    if (!window.filled || index < window.first || window.path != path) return false;
    const uint64_t offset = static_cast<uint64_t>(index - window.first) * DIRLST_RECSIZE;
    return offset + DIRLST_RECSIZE <= window.length || window.atend;
}

int fillwindow(const char* path, uint32_t index) {
    window.filled = false;
    const int handle = chkopen(path, OPEN_READ);
    if (handle < 0) return -1;
    const uint32_t records = window.walks > 0 ? WINDOW_RECORDS : 1;
    const int64_t offset = static_cast<int64_t>(index) * DIRLST_RECSIZE;
    // dosseek takes a 32-bit offset, so an index above 22369621 fails here instead of wrapping.
    const int n = offset <= INT32_MAX && dosseek(handle, static_cast<int32_t>(offset), 0) == offset
                      ? chkread(handle, window.data, records * DIRLST_RECSIZE)
                      : -1;
    dosclose(handle);
    if (n < 0) return -1;
    window.path = path;
    window.first = index;
    window.length = static_cast<uint32_t>(n);
    // A file that ends exactly at the window's end leaves this false; the next index then refills
    // with 0 bytes and sets it.
    window.atend = window.length < records * DIRLST_RECSIZE;
    window.filled = true;
    return 0;
}

}  // namespace

dirwalk::dirwalk() {
    ++window.walks;
}

dirwalk::~dirwalk() {
    if (--window.walks == 0) window.filled = false;
}

int readdirrecord(const char* path, uint32_t index, dirrec* rec) {
    if (!inwindow(path, index) && fillwindow(path, index) != 0) return -1;
    const uint64_t offset = static_cast<uint64_t>(index - window.first) * DIRLST_RECSIZE;
    // In a 1000-byte file, index 10 starts at 960 and gets the 40 bytes left.
    const uint32_t length =
        offset < window.length
            ? std::min<uint32_t>(window.length - static_cast<uint32_t>(offset), DIRLST_RECSIZE)
            : 0;
    dirfromraw(length > 0 ? window.data + offset : window.data, length, rec);
    // Outside a walk every record is read from the file.
    if (window.walks == 0) window.filled = false;
    return 0;
}

void dirfromraw(const uint8_t* raw, unsigned length, dirrec* rec) {
    uint8_t whole[DIRLST_RECSIZE];
    std::memset(whole, ' ', sizeof whole);
    // Without this, a fragment lacking its last byte would take the fill blank, 32, as its sort
    // order.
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
    // Dropped before the file is touched, so that later reads go to the disk whether or not the
    // save succeeds.
    window.filled = false;
    const int handle = chkcreate(path, OPEN_WRITE | SHARE_DENYALL, 0);
    if (handle < 0) return -1;
    bool written = true;
    for (int i = 0; i < count && written; ++i) {
        dirrec& rec = records[i];
        rec.path[sizeof rec.path - 1] = '\0';
        striptrailing(rec.path, ' ');
        // The cast keeps characters above 127 from comparing as negative and passing for blanks.
        // Skipping closes the gap: if the second of three records is blank, the third becomes DIR
        // 2.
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
    // A wildcard could match some other file and return its size.
    if (path[0] == '\0' || std::strpbrk(path, "*?") != nullptr) return 0;
    const int attr = findentry(path);
    // Only an ordinary file counts: a device or FIFO (system 04h) holds no records.
    if (attr < 0 || (attr & (ATTR_DIRECTORY | ATTR_VOLUME | ATTR_SYSTEM)) != 0) return 0;
    // The division drops a trailing fragment: 1000 bytes count as 10 records.
    const uint32_t records = findarea.size / DIRLST_RECSIZE;
    return static_cast<int16_t>(records > INT16_MAX ? INT16_MAX : records);
}

void filldircounts() {
    // Entries above highconf stay 0.
    std::memset(dircounts, 0, sizeof dircounts);
    if (!hostloaded) return;
    for (int conf = 0; conf <= highconf; ++conf) {
        dircounts[conf] = countdirlst(conftab[conf].dirlstpath);
    }
}
