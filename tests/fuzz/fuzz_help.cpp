// ZADOR.HLP of any bytes, shown by the help viewer. The input's first byte gives how many
// keys (0-15) are pressed in the viewer, the next bytes choose them, then two bytes the
// help number; the rest is the file after its first five bytes, which hold the signature
// (checked byte for byte, so the fuzzer would seldom get past it).
#include <cstring>
#include <string>
#include <vector>

#include "fuzzsupport.h"
#include "kit/help.h"
#include "platform/console.h"

namespace {

constexpr char SIGNATURE[] = "\xAC\x08\x29\x0C";  // and its NUL: the first 5 bytes
constexpr uint16_t VIEWERKEYS[] = {
    0x011B, 0x1C0D, 0x4900, 0x5100, 0x4800, 0x5000, 0x4700, 0x4F00,
    0x3B00, 0x4B00, 0x4D00, 0x0F09, 0x3920, 0x1E61, 0x7700, 0x7500,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzstart();
    size_t at = 0;
    const size_t keycount = size > 0 ? data[at++] & 0x0F : 0;
    std::vector<uint16_t> keys;
    for (size_t i = 0; i < keycount && at < size; ++i)
        keys.push_back(VIEWERKEYS[data[at++] & 0x0F]);
    int number = 1;
    if (at + 2 <= size) {
        number = data[at] | (data[at + 1] << 8);
        at += 2;
    }
    std::string file(SIGNATURE, sizeof SIGNATURE);
    file.append(reinterpret_cast<const char*>(data + at), size - at);
    fuzzfile("ZADOR.HLP", file);
    std::strcpy(hlppath, "ZADOR.HLP");
    helpgeneral = 1;
    helpcheck();
    headlesskeys(keys);
    helpview(number);
    helpclose();
    fuzzquiet();
    return 0;
}
