/*
 * Turns a listing line into a scan record, making its checks before it touches `rec`, so a
 * rejected line leaves the record as it was.
 */
#include "listops/scanentry.h"

#include <cstring>

#include "listing/entry.h"
#include "listing/listingdate.h"
#include "listing/strings.h"

namespace {
constexpr size_t SCANLINE_END = 31;  // lines are looked at up to the date column's end
}

bool scanentry(char* line, scanrec& rec) {
    line[SCANLINE_END] = '\0';
    // Without the cast, characters above 127 could compare as negative and be rejected.
    if (static_cast<uint8_t>(line[0]) <= ' ' || std::strlen(line) < ENTRYLINE_MINLEN) return false;
    const uint16_t date = packdate(line + DATECOLUMN);
    if (date == 0) return false;
    rec = scanrec{};
    rec.kind = 1;
    std::memcpy(rec.name, line, ENTRYNAME_MAX);
    striptrailing(rec.name, ' ');
    rec.date = date;
    rec.size = readsize(line + SIZECOLUMN, SIZECOLUMN_WIDTH);
    return true;
}
