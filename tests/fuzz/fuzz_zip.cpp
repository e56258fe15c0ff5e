// A ZIP archive of any bytes listed by the built-in viewer: a few pages are turned with
// keys, then the empty key script answers Esc, so no listing waits.
#include <vector>

#include "fuzzsupport.h"
#include "listops/showline.h"
#include "platform/console.h"
#include "viewers/zipview.h"

namespace {

constexpr uint16_t SPACE = 0x3920;
constexpr int PAGES = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    fuzzfile("ARCHIVE.ZIP", data, size);
    outabort = 0;
    headlesskeys(std::vector<uint16_t>(PAGES, SPACE));
    zipview("C:\\ARCHIVE.ZIP");
    fuzzquiet();
    return 0;
}
