#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "viewers/archivedate.h"
#include "viewers/saving.h"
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
    struct methodname {
        unsigned number;
        const char* name;
    };
    static const methodname names[] = {
        {0, " Stored "},  {1, " Shrunk "},  {2, "Reduced1"},  {3, "Reduced2"},  {4, "Reduced3"},
        {5, "Reduced4"},  {6, "Imploded"},  {8, "Deflated"},  {9, "Deflat64"},  {12, " BZip2  "},
        {14, "  LZMA  "}, {93, "  Zstd  "}, {95, "   XZ   "}, {98, "  PPMd  "}, {99, "  AES   "},
    };
    for (const methodname& entry : names)
        if (entry.number == method) return entry.name;
    return "Unknown ";
}

// The saving takes three columns, so that a member that grew by 10% or more (a small
// file deflated while streaming) keeps the columns after it in place.
int zipline(const zipentry& entry, const char* name) {
    char shown[NAME_WIDTH + 1];
    snprintf(shown, sizeof shown, "%s", membername(name));
    const int hour = entry.time == 0 ? 0 : doshour(entry.time);
    const int minute = entry.time == 0 ? 0 : dosminute(entry.time);
    char line[128];
    snprintf(line, sizeof line,
             "%-17s%8" PRIu64 "  %s  %3d%%    %8" PRIu64 "  %02d %s %02d  %02d:%02d", shown,
             entry.size, zipmethod(entry.method), savedpercent(entry.size, entry.packed),
             entry.packed, dosday(entry.date), monthname(dosmonth(entry.date)),
             shortyear(dosyearfield(entry.date)), hour, minute);
    zipsums.members += 1;
    zipsums.size += entry.size;
    zipsums.packed += entry.packed;
    return viewline(line);
}

void ziptotal() {
    char line[128];
    viewline("------------   ----------            ----  ----------");
    snprintf(line, sizeof line, "Total %6" PRIu32 "     %8" PRIu64 "            %3d%%    %8" PRIu64,
             zipsums.members, zipsums.size, savedpercent(zipsums.size, zipsums.packed),
             zipsums.packed);
    viewline(line);
}
