// Failures that DOS's critical-error handler turned into error 83, and their codes.
#pragma once

#include <cstdint>

constexpr uint16_t DOSERR_CRITICAL = 83;  // the call was failed by the critical-error handler
constexpr uint16_t CRITERR_BASE = 42;     // lasterror of critical-error code 0

// When lasterror is 83: lasterror = 42 + critcode, erraction = 1 (retryable).
void mapcritical();
