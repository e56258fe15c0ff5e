// ZADOR.CLR of any bytes: read into the colour sets, then a screen drawn in them.
#include <cstdint>
#include <cstring>

#include "fuzzsupport.h"
#include "kit/frame.h"
#include "kit/video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzfile("ZADOR.CLR", data, size);
    std::strcpy(clrpath, "ZADOR.CLR");
    readcolors();
    std::memcpy(uicolors, colorset, UICOLOR_COUNT);
    mainframe("TLVFiler", "colours");
    fuzzquiet();
    return 0;
}
