/*
 * Folds bytes into a running hash and count, so split calls equal one.
 */
#include "fileio/contenthash.h"

void contenthash::add(const void* data, size_t n) {
    constexpr uint64_t FNV_PRIME = 0x100000001B3ULL;
    const auto* byte = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ byte[i]) * FNV_PRIME;
    size += n;
}
