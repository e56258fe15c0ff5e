// Date column texts of any bytes: a date that packdate accepts prints as a text that
// packs to the same date, and the day-number conversions stay inside their buffers.
#include <cstdlib>
#include <cstring>

#include "fuzzsupport.h"
#include "listing/entry.h"
#include "listing/listingdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char text[16] = {};
    std::memcpy(text, data, size < sizeof text - 1 ? size : sizeof text - 1);
    const uint16_t packed = packdate(text);
    char shown[DATETEXT_SIZE];
    datetext(packed, shown);
    if (std::strlen(shown) != DATETEXT_SIZE - 1) std::abort();
    if (packed != 0 && packdate(shown) != packed) std::abort();
    const int32_t days = datedays(text);
    const char* back = daysdate(days);
    if (std::strlen(back) > 9) std::abort();
    uint16_t other = 0;
    if (size >= 2) other = static_cast<uint16_t>(data[0] | (data[1] << 8));
    const int order = comparedates(packed, other);
    if ((order == 0) != (comparedates(other, packed) == 0)) std::abort();
    return 0;
}
