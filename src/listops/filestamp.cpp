/*
 * Identifies files in two ways: by a stamp of size, date and time taken from the directory entry,
 * and by a fingerprint of size and hash that needs the whole file read. Each has a text form and a
 * parser that takes it back, refusing values too large for the fields. samecontent uses neither
 * and compares two files byte by byte.
 */
#include "listops/filestamp.h"

#include <cstdio>
#include <cstring>

#include "fileio/checked.h"
#include "fileio/contenthash.h"
#include "listing/findentry.h"
#include "platform/dos.h"

bool stampof(const char* path, filestamp& out) {
    // A wildcard could match some other file, whose stamp would then pass for this one's.
    if (std::strpbrk(path, "?*") != nullptr) return false;
    const int attr = findentry(path);
    if (attr < 0 || (attr & ATTR_DIRECTORY) != 0) return false;
    // findarea is shared and holds the last entry found, so it is copied at once.
    out = {findarea.size, findarea.date, findarea.time};
    return true;
}

std::string stamptext(const filestamp& stamp) {
    char text[32];
    std::snprintf(text, sizeof text, "%lu %04X %04X", static_cast<unsigned long>(stamp.size),
                  stamp.date, stamp.time);
    return text;
}

bool parsestamp(const std::string& text, filestamp& out, std::string* rest) {
    unsigned long size = 0;
    unsigned date = 0;
    unsigned time = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%10lu %4x %4x%n", &size, &date, &time, &used) != 3) return false;
    if (size > UINT32_MAX || date > UINT16_MAX || time > UINT16_MAX) return false;
    const std::string after = text.substr(static_cast<size_t>(used));
    // The time must end at a blank or at the end of the text: "60001" is read as 6000 with "1"
    // left over, and is refused. `out` and `rest` are set only after this last check.
    if (!after.empty() && after[0] != ' ') return false;
    out = {static_cast<uint32_t>(size), static_cast<uint16_t>(date), static_cast<uint16_t>(time)};
    if (rest != nullptr) *rest = after.empty() ? after : after.substr(1);
    return true;
}

namespace {

// Up to `n` bytes; fewer only at the end of the file. -1 on a read error.
int readblock(int handle, char* block, unsigned n) {
    unsigned got = 0;
    // A read may give less than asked for; filling the block keeps samecontent from taking two
    // differently split reads for a difference.
    while (got < n) {
        const int part = dosread(handle, block + got, n - got);
        if (part < 0) return -1;
        if (part == 0) break;
        got += static_cast<unsigned>(part);
    }
    return static_cast<int>(got);
}

}  // namespace

// Read through the checked calls: a read that a retry mends does not cost the backup.
bool fingerprintof(const char* path, fingerprint& out) {
    const int handle = chkopen(path, OPEN_READ | SHARE_DENYWRITE);
    if (handle < 0) return false;
    contenthash hash;
    char block[8192];
    int got = 0;
    while ((got = chkread(handle, block, sizeof block)) > 0)
        hash.add(block, static_cast<size_t>(got));
    dosclose(handle);
    // The loop ends on 0 at the end of the file but also on a negative read error, which must not
    // yield a fingerprint of half a file.
    return got == 0 && fingerprintfrom(hash, out);
}

bool fingerprintfrom(const contenthash& hash, fingerprint& out) {
    if (hash.size > UINT32_MAX) return false;
    out = {static_cast<uint32_t>(hash.size), hash.value};
    return true;
}

std::string fingerprinttext(const fingerprint& print) {
    char text[40];
    std::snprintf(text, sizeof text, "%lu %016llX", static_cast<unsigned long>(print.size),
                  static_cast<unsigned long long>(print.hash));
    return text;
}

bool parsefingerprint(const std::string& text, fingerprint& out) {
    unsigned long size = 0;
    unsigned long long hash = 0;
    int used = 0;
    // Unlike a stamp, a fingerprint must fill the whole text; even a trailing blank fails.
    if (std::sscanf(text.c_str(), "%10lu %16llx%n", &size, &hash, &used) != 2 ||
        static_cast<size_t>(used) != text.size() || size > UINT32_MAX)
        return false;
    out = {static_cast<uint32_t>(size), static_cast<uint64_t>(hash)};
    return true;
}

// False also when a file cannot be opened or read, so it does not prove that the contents differ.
bool samecontent(const char* a, const char* b) {
    const int one = dosopen(a, OPEN_READ | SHARE_DENYWRITE);
    if (one < 0) return false;
    const int two = dosopen(b, OPEN_READ | SHARE_DENYWRITE);
    if (two < 0) {
        dosclose(one);
        return false;
    }
    char left[8192];
    char right[sizeof left];
    bool same = true;
    for (;;) {
        const int got = readblock(one, left, sizeof left);
        const int other = readblock(two, right, sizeof right);
        // The order matters: memcmp runs only once both counts are known to be equal and not
        // negative. Files of 10000 bytes compare as 8192, 1808 and 0.
        if (got < 0 || got != other || std::memcmp(left, right, static_cast<size_t>(got)) != 0) {
            same = false;
            break;
        }
        if (got == 0) break;
    }
    dosclose(one);
    dosclose(two);
    return same;
}
