// ZADOR.CNF, the companion's configuration: three 36-byte texts (the first the printer
// device, "prn" by default), carried for the companion and not used here.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t CNF_SIZE = 108;
constexpr size_t CNF_OLDSIZE = 85;  // the older layout: texts of 13, 36 and 36 bytes

extern uint8_t cnfblock[CNF_SIZE];

// Fill `block` from the file at `path`: missing gives "prn" and a new file; the older
// layout is converted and rewritten; any other size gives "prn" in memory only.
void readcnf(uint8_t* block, const char* path);

// Replace the file at `path` with the 108 bytes of `block`. 0, or -1 after the error window.
int writecnf(const uint8_t* block, const char* path);
