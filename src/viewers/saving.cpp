/*
 * Works out a rounded percentage in integers, scaling huge sizes down first and applying the sign
 * last.
 */
#include "viewers/saving.h"

namespace {

constexpr uint64_t SCALE_LIMIT = uint64_t{1} << 56;  // 200 times a difference stays in 64 bits
constexpr uint64_t SAVING_MAX = 999999;

}  // namespace

int savedpercent(uint64_t size, uint64_t packed) {
    while (size >= SCALE_LIMIT || packed >= SCALE_LIMIT) {
        size >>= 1;
        packed >>= 1;
    }
    if (size == 0 || size == packed) return 0;
    const bool grew = packed > size;
    const uint64_t diff = grew ? packed - size : size - packed;
    // Adding size, half the divisor, rounds to nearest: 1000 packed to 999 gives 1200 / 2000 = 0,
    // which the next line raises to 1.
    uint64_t percent = (200 * diff + size) / (2 * size);
    if (percent == 0) percent = 1;
    if (percent > SAVING_MAX) percent = SAVING_MAX;
    return grew ? -static_cast<int>(percent) : static_cast<int>(percent);
}
