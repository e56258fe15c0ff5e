// A ARC archive of any bytes listed by the built-in viewer: a few pages are turned with
// keys, then the empty key script answers Esc, so no listing waits.
#include <vector>

#include "fuzzsupport.h"
#include "listops/showline.h"
#include "platform/console.h"
#include "viewers/arcview.h"

namespace {

constexpr uint16_t SPACE = 0x3920;
constexpr int PAGES = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzfile("ARCHIVE.ARC", data, size);
    outabort = 0;
    headlesskeys(std::vector<uint16_t>(PAGES, SPACE));
    arcview("C:\\ARCHIVE.ARC");
    fuzzquiet();
    return 0;
}
