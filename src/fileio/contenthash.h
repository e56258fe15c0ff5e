// A 64-bit FNV-1a hash of a file's bytes, taken as they pass: a backup is hashed while it
// is written instead of being read again.
#pragma once

#include <cstddef>
#include <cstdint>

struct contenthash {
    uint64_t value = 0xCBF29CE484222325ULL;
    uint64_t size = 0;

    void add(const void* data, size_t n);
};
