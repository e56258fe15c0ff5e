// A download path list of any bytes, read by everything that reads one: the file search
// of the listing lookup, the duplicate/missing scan, the search of the download paths and
// the start-up's sweep of the board's folders. The scan's report holds no control byte
// other than its CR LF line ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fileio/progstate.h"
#include "frame/leftovers.h"
#include "fuzzsupport.h"
#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "listops/dupscan.h"
#include "listops/showline.h"
#include "maint/scandirs.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace {

constexpr uint16_t ENTER = 0x1C0D;

void checkreport() {
    const int handle = dosopen("C:\\ANALYSIS.RPT", OPEN_READ);
    if (handle < 0) return;
    std::string report;
    char block[4096];
    for (int got; (got = dosread(handle, block, sizeof block)) > 0;)
        report.append(block, static_cast<size_t>(got));
    dosclose(handle);
    for (size_t i = 0; i < report.size(); ++i) {
        const auto byte = static_cast<unsigned char>(report[i]);
        const bool lineend = (byte == '\r' && i + 1 < report.size() && report[i + 1] == '\n') ||
                             (byte == '\n' && i > 0 && report[i - 1] == '\r');
        if ((byte < ' ' || byte == 0x7F) && !lineend) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzboard();
    fuzzfile("PATHS", data, size);
    fuzzfile("LISTING",
             "A.ZIP            6  01-02-90  A file\r\nGONE.ZIP         1  01-02-90  x\r\n");

    for (const char* name : {"A.ZIP", "GONE.ZIP"}) {
        findfile('A', "C:\\NONE\\", "C:\\PATHS", name);
        if (std::memchr(foundpath, '\0', sizeof foundpath) == nullptr) std::abort();
    }

    batchmode = 1;
    defrec.nonstop = 1;
    std::snprintf(defrec.scanconfs, sizeof defrec.scanconfs, "X");
    dupscan();
    checkreport();
    batchmode = 0;

    outcontinue = 1;
    headlesstext("*.ZIP");
    headlesskeys({ENTER});
    scanpaths();

    sweepleftovers();
    fuzzquiet();
    return 0;
}
