// changed.lst of any bytes, read by the steps that follow an apply run: the sort and
// colorize of the listings it names, the duplicate check over them and the delete step,
// on a scratch drive with a listing (two entries of one name), its backup and a download
// file, so that records can name real files. Every question is answered with Esc; no
// swap file of the record store may be left.
#include <cstdlib>
#include <filesystem>

#include "fuzzsupport.h"
#include "hostcfg/defaults.h"
#include "listing/virtual.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/deletequeued.h"
#include "maint/dupcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzclear();
    setdefaults(&defrec);
    defrec.deletetagged = 'A';  // the delete step runs without its question
    defrec.colorize = 1;
    fuzzfile(WORKLIST_NAME, data, size);
    fuzzfile("L1",
             "Filename       Size      Date    Description\r\n"
             "B.ZIP            10  01-02-90  Bee\r\n | more about B\r\n"
             "A.ZIP            20  03-04-91  First A\r\n"
             "A.ZIP            30  05-06-92  Second A\r\n");
    fuzzfile("L1.BAK", "Listing as it was\r\n");
    std::filesystem::create_directories(fuzzpath("D"));
    fuzzfile("D/A.ZIP", "a file");
    outlines = 0;
    outcontinue = 1;
    for (void (*step)() : {runworklist, dupcheck, deletequeued}) {
        outabort = 0;
        step();
        if (virtopen() || std::filesystem::exists(fuzzpath(VIRTDISK_NAME))) std::abort();
    }
    fuzzquiet();
    return 0;
}
