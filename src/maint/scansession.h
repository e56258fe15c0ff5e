// The result screen of a board-wide search: a fresh full-screen frame, paging that
// always pauses (whatever the defaults say), and the last pause when the run completes.
#pragma once

#include <cstdint>

// Clears the screen, draws the frame titled `title`, resets the counters and clears
// nonstop; returns the nonstop setting to give back to scanend.
uint8_t scanbegin(const char* title);

// Unless the operator stopped the run, the last pause; then nonstop is put back.
void scanend(uint8_t nonstop);
