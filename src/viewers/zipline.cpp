#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "viewers/archivedate.h"
#include "viewers/viewframe.h"
#include "viewers/zipview.h"

ziptotals zipsums;

namespace {

constexpr size_t NAME_WIDTH = 16;  // the name column, leaving a blank before the size

// The part of a member name after its folders.
const char* membername(const char* name) {
    const char* slash = strrchr(name, '/');
    return slash != nullptr ? slash + 1 : name;
}

}  // namespace

const char* zipmethod(unsigned method) {
    switch (method) {
        case 0:
            return " Stored ";
        case 1:
            return " Shrunk ";
        case 2:
            return "Reduced1";
        case 3:
            return "Reduced2";
        case 4:
            return "Reduced3";
        case 5:
            return "Reduced4";
        case 6:
            return "Imploded";
        case 8:
            return "Deflated";
        case 9:
            return "Deflat64";
        case 12:
            return " BZip2  ";
        case 14:
            return "  LZMA  ";
        case 93:
            return "  Zstd  ";
        case 95:
            return "   XZ   ";
        case 98:
            return "  PPMd  ";
        case 99:
            return "  AES   ";
        default:
            return "Unknown ";
    }
}

// Sizes are scaled down together first, so that 100 times a difference cannot overflow.
int zipsaving(uint64_t size, uint64_t packed) {
    while (size >= (uint64_t{1} << 56) || packed >= (uint64_t{1} << 56)) {
        size >>= 1;
        packed >>= 1;
    }
    if (size == 0 || size == packed) return 0;
    int saving = 0;
    if (packed <= size) {
        saving = static_cast<int>((100 * (size - packed) + 50) / size);
    } else {
        const uint64_t grown = (100 * (packed - size) + 50) / size;
        saving = grown > 999999 ? -999999 : -static_cast<int>(grown);
    }
    return saving >= 100 ? 0 : saving;
}

// The saving takes three columns, so that a member that grew by 10% or more (a small
// file deflated while streaming) keeps the columns after it in place.
void zipline(const zipentry& entry, const char* name) {
    char shown[NAME_WIDTH + 1];
    snprintf(shown, sizeof shown, "%s", membername(name));
    const int hour = entry.time == 0 ? 0 : doshour(entry.time);
    const int minute = entry.time == 0 ? 0 : dosminute(entry.time);
    char line[128];
    snprintf(line, sizeof line,
             "%-17s%8" PRIu64 "  %s  %3d%%    %8" PRIu64 "  %02d %s %02d  %02d:%02d", shown,
             entry.size, zipmethod(entry.method), zipsaving(entry.size, entry.packed), entry.packed,
             dosday(entry.date), monthname(dosmonth(entry.date)),
             shortyear(dosyearfield(entry.date)), hour, minute);
    viewline(line);
    zipsums.members += 1;
    zipsums.size += entry.size;
    zipsums.packed += entry.packed;
}

void ziptotal() {
    char line[128];
    viewline("------------   ----------            ----  ----------");
    snprintf(line, sizeof line, "Total %6" PRIu32 "     %8" PRIu64 "            %3d%%    %8" PRIu64,
             zipsums.members, zipsums.size, zipsaving(zipsums.size, zipsums.packed),
             zipsums.packed);
    viewline(line);
}
