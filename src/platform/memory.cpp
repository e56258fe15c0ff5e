/*
 * Counts bytes taken against a budget; nothing is allocated here, so callers must give back the
 * same amount they took.
 */
#include "platform/memory.h"

#include <cstdlib>

namespace {

uint64_t budget = uint64_t{MEM_DEFAULT_KB} * 1024;
uint64_t used = 0;

}  // namespace

void meminit() {
    budget = uint64_t{MEM_DEFAULT_KB} * 1024;
    used = 0;
    const char* value = std::getenv("TLVMEM");
    if (value == nullptr || *value == '\0') return;
    char* end = nullptr;
    unsigned long long kb = std::strtoull(value, &end, 10);
    // The whole text must be a number; the 2^40 bound keeps kb * 1024 below 2^50, clear of
    // overflow.
    if (end != value && *end == '\0' && kb > 0 && kb < (uint64_t{1} << 40)) budget = kb * 1024;
}

void memsetbudget(uint64_t bytes) {
    budget = bytes;
    used = 0;
}

uint64_t memfree() {
    return used >= budget ? 0 : budget - used;
}

bool memtake(uint64_t bytes) {
    if (bytes > memfree()) return false;
    used += bytes;
    return true;
}

void memgive(uint64_t bytes) {
    used = bytes > used ? 0 : used - bytes;
}
