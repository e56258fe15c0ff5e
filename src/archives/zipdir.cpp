#include "archives/zipdir.h"

#include <cstdlib>
#include <vector>

#include "archives/bytes.h"
#include "kit/forms.h"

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

}  // namespace

bool zipdir::read(void* dest, unsigned n) {
    if (bread(dest, n, bf_) != 0) return false;
    pos_ += n;
    return true;
}

bool zipdir::read32(uint32_t* value) {
    uint8_t bytes[4];
    if (!read(bytes, 4)) return false;
    *value = get32(bytes);
    return true;
}

bool zipdir::skip(uint64_t n) {
    if (n > static_cast<uint64_t>(SEEK_LIMIT - pos_)) return false;
    if (n == 0) return true;
    if (bseek(bf_, static_cast<int32_t>(n), 1) < 0) return false;
    pos_ += static_cast<int64_t>(n);
    return true;
}

bool zipdir::seekto(uint64_t where) {
    if (where > static_cast<uint64_t>(SEEK_LIMIT)) return false;
    if (bseek(bf_, static_cast<int32_t>(where), 0) < 0) return false;
    pos_ = static_cast<int64_t>(where);
    return true;
}

int64_t zipdir::end() {
    const int32_t size = bseek(bf_, 0, 2);
    if (size >= 0) pos_ = size;
    return size;
}

// The zip64 end record named by the locator just before the end record at `endat`:
// the central directory's offset, or -1.
int64_t zipdir::zip64start(int64_t endat) {
    uint8_t locator[LOCATOR64_SIZE];
    uint8_t record[END64_SIZE];
    if (endat < LOCATOR64_SIZE || !seekto(endat - LOCATOR64_SIZE) ||
        !read(locator, sizeof locator) || get32(locator) != SIG_LOCATOR64)
        return -1;
    if (!seekto(get64(locator + 8)) || !read(record, sizeof record) || get32(record) != SIG_END64)
        return -1;
    const uint64_t start = get64(record + 48);
    return start < static_cast<uint64_t>(endat) ? static_cast<int64_t>(start) : -1;
}

// Positioned after the signature of a central entry at `start`.
bool zipdir::centralat(int64_t start) {
    uint32_t sig = 0;
    return start >= 0 && seekto(static_cast<uint64_t>(start)) && read32(&sig) && sig == SIG_CENTRAL;
}

// The central directory through the end record searched backwards over the archive
// comment; the local header walk when there is none that leads to an entry.
zipstep zipdir::locatecentral() {
    const int64_t size = end();
    if (size >= static_cast<int64_t>(END_SIZE)) {
        const int64_t room = END_SIZE + END_COMMENT_MAX;
        std::vector<uint8_t> tail(static_cast<size_t>(size < room ? size : room));
        const int64_t tailat = size - static_cast<int64_t>(tail.size());
        const long at = seekto(static_cast<uint64_t>(tailat)) && read(tail.data(), tail.size())
                            ? findend(tail)
                            : -1;
        if (at >= 0) {
            const int64_t endat = tailat + at;
            const uint32_t offset = get32(&tail[at + 16]);
            int64_t start = -1;
            if (offset == ZIP64_MARK)
                start = zip64start(endat);
            else if (offset < endat)
                start = offset;
            if (centralat(start)) return zipstep::member;
            // An offset that leads nowhere (a streamed zip64 archive marks it and has no
            // locator; data put before the archive shifts it): the directory ends where
            // the end record begins.
            const uint32_t cdsize = get32(&tail[at + 12]);
            if (cdsize != ZIP64_MARK && cdsize <= endat && centralat(endat - cdsize))
                return zipstep::member;
        }
    }
    return localwalk();
}

// For archives without a usable end record: the local headers walked by their stored
// sizes up to the first central directory signature.
zipstep zipdir::localwalk() {
    uint32_t sig = SIG_LOCAL;
    if (!seekto(4)) return zipstep::invalid;
    while (sig != SIG_CENTRAL) {
        uint8_t header[LOCAL_REST];
        if (!read(header, sizeof header)) return zipstep::invalid;
        const uint64_t skipped =
            uint64_t{get32(header + 14)} + get16(header + 22) + get16(header + 24);
        if (!skip(skipped) || !read32(&sig)) return zipstep::invalid;
    }
    return zipstep::member;
}

zipstep zipdir::start() {
    uint32_t sig = 0;
    if (!read32(&sig) || sig != SIG_LOCAL) return pending_ = zipstep::notzip;
    return pending_ = locatecentral();
}

zipstep zipdir::next(zipentry& entry, std::string& name) {
    if (pending_ != zipstep::member) return pending_;
    pending_ = zipstep::invalid;
    uint8_t header[CENTRAL_REST];
    if (!read(header, sizeof header)) return zipstep::invalid;
    entry = zipentry{get16(header + 6), get16(header + 8), get16(header + 10), get32(header + 16),
                     get32(header + 20)};
    const unsigned namelen = get16(header + 24);
    const unsigned extralen = get16(header + 26);
    const unsigned commentlen = get16(header + 28);
    const bool zip64 = entry.size == ZIP64_MARK || entry.packed == ZIP64_MARK;
    name.clear();
    if (namelen > 0) {
        char* block = static_cast<char*>(zalloc(namelen + 1));
        if (block == nullptr) return pending_ = zipstep::nomemory;
        const bool got = read(block, namelen);
        if (got) name.assign(block, namelen);
        free(block);
        if (!got) return zipstep::invalid;
    }
    if (zip64 && extralen > 0) {
        std::vector<uint8_t> extra(extralen);
        if (!read(extra.data(), extralen)) return zipstep::invalid;
        applyzip64(entry, extra);
    }
    // What follows decides the next step; this entry stands either way.
    uint32_t sig = 0;
    if (skip(commentlen + (zip64 ? 0 : extralen)) && read32(&sig))
        // Any other value is taken for the next entry's signature, as the walk always did.
        pending_ = endsignature(sig) ? zipstep::end : zipstep::member;
    return zipstep::member;
}
