#include "viewers/zipview.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "fileio/bfile.h"
#include "kit/forms.h"
#include "viewers/viewframe.h"

namespace {

constexpr uint32_t SIG_LOCAL = 0x04034B50;
constexpr uint32_t SIG_CENTRAL = 0x02014B50;
constexpr uint32_t SIG_END = 0x06054B50;
constexpr uint32_t SIG_END64 = 0x06064B50;
constexpr uint32_t SIG_LOCATOR64 = 0x07064B50;
constexpr uint32_t SIG_DIGITAL = 0x05054B50;

constexpr unsigned LOCAL_REST = 26;    // local header after its signature
constexpr unsigned CENTRAL_REST = 42;  // central header after its signature
constexpr unsigned END_SIZE = 22;      // end record without its comment
constexpr unsigned END_COMMENT_MAX = 0xFFFF;
constexpr unsigned LOCATOR64_SIZE = 20;
constexpr unsigned END64_SIZE = 56;
constexpr uint32_t ZIP64_MARK = 0xFFFFFFFF;  // the true value is in the zip64 extra field
constexpr uint16_t ZIP64_EXTRA = 0x0001;
constexpr int64_t SEEK_LIMIT = 0x7FFFFFFF;  // file positions are 32-bit

uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t get32(const uint8_t* p) {
    return get16(p) | static_cast<uint32_t>(get16(p + 2)) << 16;
}
uint64_t get64(const uint8_t* p) {
    return get32(p) | static_cast<uint64_t>(get32(p + 4)) << 32;
}

// The archive as a buffered file with its read position kept in 64 bits, so that a
// size from a hostile header can never wrap a seek backwards or past the 32-bit limit.
class zipfile {
  public:
    bfile bf{};
    int64_t pos = 0;

    bool read(void* dest, unsigned n) {
        if (bread(dest, n, &bf) != 0) return false;
        pos += n;
        return true;
    }
    bool read32(uint32_t* value) {
        uint8_t bytes[4];
        if (!read(bytes, 4)) return false;
        *value = get32(bytes);
        return true;
    }
    bool skip(uint64_t n) {
        if (n > static_cast<uint64_t>(SEEK_LIMIT - pos)) return false;
        if (n == 0) return true;
        if (bseek(&bf, static_cast<int32_t>(n), 1) < 0) return false;
        pos += static_cast<int64_t>(n);
        return true;
    }
    bool seekto(uint64_t where) {
        if (where > static_cast<uint64_t>(SEEK_LIMIT)) return false;
        if (bseek(&bf, static_cast<int32_t>(where), 0) < 0) return false;
        pos = static_cast<int64_t>(where);
        return true;
    }
    int64_t end() {
        const int32_t size = bseek(&bf, 0, 2);
        if (size >= 0) pos = size;
        return size;
    }
};

enum class outcome { listed, invalid, nomemory };

bool endsignature(uint32_t sig) {
    return sig == SIG_END || sig == SIG_END64 || sig == SIG_LOCATOR64 || sig == SIG_DIGITAL;
}

// The offset of the end record in the last bytes of the file: the last one whose comment
// reaches exactly to the end, else the last one whose comment fits; -1 for none.
long findend(const std::vector<uint8_t>& tail) {
    long fits = -1;
    for (long i = static_cast<long>(tail.size()) - END_SIZE; i >= 0; --i) {
        if (get32(&tail[i]) != SIG_END) continue;
        const size_t reach = i + END_SIZE + get16(&tail[i + 20]);
        if (reach == tail.size()) return i;
        if (reach < tail.size() && fits < 0) fits = i;
    }
    return fits;
}

// The zip64 end record named by the locator just before the end record at `endat`:
// the central directory's offset, or -1.
int64_t zip64start(zipfile& zf, int64_t endat) {
    uint8_t locator[LOCATOR64_SIZE];
    uint8_t record[END64_SIZE];
    if (endat < LOCATOR64_SIZE || !zf.seekto(endat - LOCATOR64_SIZE) ||
        !zf.read(locator, sizeof locator) || get32(locator) != SIG_LOCATOR64)
        return -1;
    if (!zf.seekto(get64(locator + 8)) || !zf.read(record, sizeof record) ||
        get32(record) != SIG_END64)
        return -1;
    const uint64_t start = get64(record + 48);
    return start < static_cast<uint64_t>(endat) ? static_cast<int64_t>(start) : -1;
}

// Where the central directory begins, found through the end record searched backwards
// over the archive comment; -1 when there is none that points inside the file.
int64_t centralstart(zipfile& zf) {
    const int64_t size = zf.end();
    if (size < static_cast<int64_t>(END_SIZE)) return -1;
    const int64_t room = END_SIZE + END_COMMENT_MAX;
    std::vector<uint8_t> tail(static_cast<size_t>(size < room ? size : room));
    const int64_t tailat = size - static_cast<int64_t>(tail.size());
    if (!zf.seekto(static_cast<uint64_t>(tailat)) || !zf.read(tail.data(), tail.size())) return -1;
    const long at = findend(tail);
    if (at < 0) return -1;
    const uint32_t start = get32(&tail[at + 16]);
    if (start == ZIP64_MARK) return zip64start(zf, tailat + at);
    return start < tailat + at ? start : -1;
}

// The true sizes of a zip64 entry: the extra field holds 64-bit values for the sizes
// whose 32-bit fields are marked, uncompressed first.
void applyzip64(zipentry& entry, const std::vector<uint8_t>& extra) {
    size_t at = 0;
    while (at + 4 <= extra.size()) {
        const uint16_t id = get16(&extra[at]);
        const size_t len = get16(&extra[at + 2]);
        const size_t data = at + 4;
        if (data + len > extra.size()) return;
        if (id == ZIP64_EXTRA) {
            size_t field = data;
            if (entry.size == ZIP64_MARK && field + 8 <= data + len) {
                entry.size = get64(&extra[field]);
                field += 8;
            }
            if (entry.packed == ZIP64_MARK && field + 8 <= data + len)
                entry.packed = get64(&extra[field]);
            return;
        }
        at = data + len;
    }
}

// Central directory entries from the current position, the signature of the first
// already read, until an end signature.
outcome centralwalk(zipfile& zf, uint32_t sig) {
    for (;;) {
        uint8_t header[CENTRAL_REST];
        if (!zf.read(header, sizeof header)) return outcome::invalid;
        zipentry entry{get16(header + 6), get16(header + 8), get16(header + 10), get32(header + 16),
                       get32(header + 20)};
        const unsigned namelen = get16(header + 24);
        const unsigned extralen = get16(header + 26);
        const unsigned commentlen = get16(header + 28);
        const bool zip64 = entry.size == ZIP64_MARK || entry.packed == ZIP64_MARK;
        char* name = nullptr;
        if (namelen > 0) {
            name = static_cast<char*>(zalloc(namelen + 1));
            if (name == nullptr) return outcome::nomemory;
            if (!zf.read(name, namelen)) {
                free(name);
                return outcome::invalid;
            }
        }
        std::vector<uint8_t> extra;
        if (zip64 && extralen > 0) {
            extra.resize(extralen);
            if (!zf.read(extra.data(), extralen)) {
                free(name);
                return outcome::invalid;
            }
            applyzip64(entry, extra);
        }
        if (name != nullptr) {
            zipline(entry, name);
            free(name);
        }
        if (!zf.skip(commentlen + (zip64 ? 0 : extralen)) || !zf.read32(&sig))
            return outcome::invalid;
        if (endsignature(sig)) return outcome::listed;
        // Any other value is taken for the next entry's signature, as the walk always did.
    }
}

// For archives without a usable end record: the local headers walked by their stored
// sizes up to the first central directory signature.
outcome localwalk(zipfile& zf) {
    uint32_t sig = SIG_LOCAL;
    if (!zf.seekto(4)) return outcome::invalid;
    while (sig != SIG_CENTRAL) {
        uint8_t header[LOCAL_REST];
        if (!zf.read(header, sizeof header)) return outcome::invalid;
        const uint64_t skip =
            uint64_t{get32(header + 14)} + get16(header + 22) + get16(header + 24);
        if (!zf.skip(skip) || !zf.read32(&sig)) return outcome::invalid;
    }
    return centralwalk(zf, sig);
}

outcome listmembers(zipfile& zf) {
    const int64_t start = centralstart(zf);
    uint32_t sig = 0;
    if (start >= 0 && zf.seekto(static_cast<uint64_t>(start)) && zf.read32(&sig) &&
        sig == SIG_CENTRAL)
        return centralwalk(zf, sig);
    return localwalk(zf);
}

}  // namespace

int zipview(const char* path) {
    zipfile zf;
    if (chkbopen(path, 0x20, &zf.bf) != 0) {
        viewline("unable to open file");
        return 1;
    }
    zipsums = ziptotals{};
    uint32_t sig = 0;
    if (!zf.read32(&sig) || sig != SIG_LOCAL) {
        viewline("Not a ZIP file");
        bclose(&zf.bf);
        return 1;
    }
    const outcome result = listmembers(zf);
    bclose(&zf.bf);
    if (result == outcome::listed) {
        ziptotal();
        return 0;
    }
    if (result == outcome::invalid) viewline("Invalid ZIP file format");
    return 1;
}
