// Test seam: after `skip` unchecked calls of the checked operations have run, makes the
// next `count` fail with the given error, as if DOS (or its critical-error handler) had
// failed them.
#pragma once

#include <cstddef>
#include <cstdint>

// error 83 stands for a call failed by the critical-error handler with code `crit`.
void injectfaults(int count, uint16_t error, uint8_t action, uint8_t crit = 0, int skip = 0);
void clearfaults();
int faultsleft();

// True (and lasterror/erraction/critcode set) when an injected failure is due.
bool injectedfault();

// Buffer allocations of the buffered files larger than `largest` bytes fail (0: none
// limited), as on a machine short of memory.
void limitblocks(size_t largest);
bool blockallowed(size_t size);
