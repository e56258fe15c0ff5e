// Program state that the start-up sets and the retry policy and batch operations read.
#pragma once

#include <cstdint>

extern uint8_t batchmode;    // 1 while command-line switches run, 0 in the menu
extern uint16_t retrylimit;  // highest retry count allowed; RETRY_UNLIMITED: no /RETRY
extern uint8_t exitcode;     // returned at the end; 1 after a forced abort

constexpr uint16_t RETRY_UNLIMITED = 65535;

// An operation of a batch run failed or was given up: the run ends with exit code 1, on a
// terminal as well as without one. In the menu the operator has seen it happen.
void batchfailed();
