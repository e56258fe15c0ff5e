// A listing of any bytes through the sort and colorize of the work list: loaded, sorted by
// the order of the first byte (0-4), written back plainly and colorized. Loaded again, the
// listing holds as many entries as before: the sort only orders them.
#include <cstdlib>
#include <string>

#include "fuzzsupport.h"
#include "hostcfg/defaults.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/showline.h"
#include "listops/worklist.h"

namespace {

constexpr unsigned MAXRECORDS = 2000;

// Entries of C:\LISTING as the loader reads them; -1 when it cannot be read whole.
int entries() {
    virtinit(MAXRECORDS, FILEENTRY_SIZE);
    int count = -1;
    if (loadlisting("C:\\LISTING", 0, 1, 0) == 0) {
        count = 0;
        for (int i = 0; i < reccount; ++i) {
            fileentry rec{};
            if (virtfetch(i, &rec) == 0 && rec.kind == LINE_ENTRY) ++count;
        }
    }
    virtfree(reccount);
    reccount = 0;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzstart();
    fuzzclear();
    setdefaults(&defrec);
    defrec.maxlines = MAXRECORDS;
    const int order = data[0] % 5;
    fuzzfile("LISTING", data + 1, size - 1);
    fuzzfile(WORKLIST_NAME, "C:\\LISTING " + std::to_string(order) + "\r\n");
    const int before = entries();
    outlines = 0;
    outcontinue = 1;
    outabort = 0;
    runworklist();
    if (before >= 0 && entries() != before) std::abort();
    fuzzquiet();
    return 0;
}
