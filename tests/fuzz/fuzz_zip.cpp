// A ZIP archive of any bytes listed by the built-in viewer.
#include "fuzzsupport.h"
#include "viewers/zipview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzarchive("ARCHIVE.ZIP", data, size, zipview);
    return 0;
}
