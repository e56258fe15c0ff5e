// changed.lst of any bytes walked by the undo, on a scratch drive that holds a listing,
// its backup and a file moved into a subdirectory, so that records can name real files.
// Every question the undo asks is answered with Esc.
#include <filesystem>

#include "fuzzsupport.h"
#include "hostcfg/defaults.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/undolast.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzclear();
    setdefaults(&defrec);
    fuzzfile(WORKLIST_NAME, data, size);
    fuzzfile("L1", "Sorted listing\r\n");
    fuzzfile("L1.BAK", "Listing as it was\r\n");
    std::filesystem::create_directories(fuzzpath("D"));
    fuzzfile("D/A.ZIP", "moved");
    outlines = 0;
    outcontinue = 1;
    outabort = 0;
    restorechanges();
    fuzzquiet();
    return 0;
}
