// The full-screen result area of the board-wide searches and the files list:
// columns 2-77, rows 3-22, new lines entering at the bottom, a pause before a line would
// scroll one off that has not been seen (the 20th line, then every 19th).
#pragma once

#include <cstdint>

// Counts with outlines and stops with outabort (the work screens' counters), but pauses
// by the defaults' nonstop, which the callers clear for their run.
void scrollout(const char* text, uint8_t attr);

// The last pause of a result list, whatever nonstop says.
void closingscroll();
