#include "listops/comparelines.h"

#include <cstring>

#include "listing/listingdate.h"

namespace {

constexpr size_t TEXTKEY = 12;          // a text line sorts by its first 12 characters
constexpr size_t TEXTDATE_MINLEN = 25;  // a text line carries a date from this length on
constexpr size_t TEXTDATE_END = 31;

// The date in a text line's date column; 0 (no date) for a line too short to carry one.
uint16_t textdate(const char* text) {
    if (std::strlen(text) < TEXTDATE_MINLEN) return 0;
    char column[TEXTDATE_END - DATECOLUMN + 1];
    std::memcpy(column, text + DATECOLUMN, TEXTDATE_END - DATECOLUMN);
    column[TEXTDATE_END - DATECOLUMN] = '\0';
    return packdate(column);
}

// The bytes of `bytes` as one big-endian number: compared as numbers, keys order as their
// bytes do.
uint64_t bigendian(const unsigned char* bytes, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

}  // namespace

sortkey linekey(const fileentry& rec, int index, int order) {
    unsigned char name[TEXTKEY] = {};  // zero-padded: shorter names go first, as with strcmp
    uint16_t date = 0;
    if (rec.kind == LINE_ENTRY) {
        std::memcpy(name, rec.ent.oldname, strnlen(rec.ent.oldname, ENTRYNAME_MAX));
        date = rec.ent.date;
    } else if (rec.kind == LINE_SECONDARY) {
        std::memcpy(name, rec.sec.ownername, strnlen(rec.sec.ownername, ENTRYNAME_MAX));
        date = rec.sec.ownerdate;
    } else {
        std::memcpy(name, rec.txt.text, strnlen(rec.txt.text, TEXTKEY));
        date = textdate(rec.txt.text);
    }
    const uint64_t first = bigendian(name, 8), last = bigendian(name + 8, TEXTKEY - 8);
    sortkey key{};
    key.index = static_cast<uint32_t>(index);
    if (order == SORT_DATEUP || order == SORT_DATEDOWN) {
        // A packed date orders as its number: the year in the high bits, then month and day.
        const uint64_t when = order == SORT_DATEDOWN ? UINT16_MAX - date : date;
        key.high = when << 48 | first >> 16;
        key.low = (first & 0xFFFF) << 48 | last << 16;
    } else {
        key.high = first;
        key.low = last;
        if (order == SORT_NAMEDOWN) {
            key.high = ~key.high;
            key.low = ~key.low;
        }
    }
    return key;
}
