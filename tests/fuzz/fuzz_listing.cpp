// A listing file of any bytes: loaded into the record store, every record formatted back
// as a listing line, and the colorized line too.
#include <cstdlib>
#include <cstring>

#include "fuzzsupport.h"
#include "hostcfg/defaults.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/colorize.h"

namespace {

constexpr unsigned MAXRECORDS = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    setdefaults(&defrec);
    fuzzfile("LISTING", data, size);
    virtinit(MAXRECORDS, FILEENTRY_SIZE);
    colorfilestart();
    loadlisting("C:\\LISTING", 1, 1, 0);
    for (int i = 0; i < reccount; ++i) {
        fileentry rec{};
        if (virtfetch(i, &rec) != 0) continue;
        char line[PLAINLINE_SIZE];
        formatline(&rec, line);
        if (std::memchr(line, '\0', sizeof line) == nullptr) std::abort();
        char colored[COLORLINE_MAX];
        colorformat(&rec, colored);
        if (std::memchr(colored, '\0', sizeof colored) == nullptr) std::abort();
    }
    virtfree(reccount);
    reccount = 0;
    fuzzquiet();
    return 0;
}
