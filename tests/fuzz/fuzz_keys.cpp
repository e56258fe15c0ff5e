// Any bytes from the terminal through the key decoder, with a timeout wherever the input
// has a 00h byte: after a timeout nothing is held back.
#include <cstdlib>
#include <vector>

#include "platform/keydecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    keydecoder decoder((data[0] & 1) != 0);
    std::vector<uint16_t> keys;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            decoder.timeout(keys);
            if (decoder.pending()) std::abort();
        } else {
            decoder.feed(data[i], keys);
        }
    }
    decoder.timeout(keys);
    if (decoder.pending()) std::abort();
    return 0;
}
