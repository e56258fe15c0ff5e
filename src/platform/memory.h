// The "free memory" the program reasons about. DOS had a few hundred KB; here it is a
// budget (TLVMEM, in KB) that the record store draws on, so that its reserve rule, the
// copy block size and the memory figures on screen behave as they did.
#pragma once

#include <cstdint>

constexpr uint32_t MEM_DEFAULT_KB = 65536;

void meminit();                     // budget from TLVMEM (KB), or the default
void memsetbudget(uint64_t bytes);  // tests
uint64_t memfree();                 // bytes left of the budget
bool memtake(uint64_t bytes);       // false (nothing taken) when the budget is short
void memgive(uint64_t bytes);
