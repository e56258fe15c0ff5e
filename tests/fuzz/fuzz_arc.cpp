// An ARC archive of any bytes listed by the built-in viewer.
#include "fuzzsupport.h"
#include "viewers/arcview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzarchive("ARCHIVE.ARC", data, size, arcview);
    return 0;
}
