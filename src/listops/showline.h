// The paged progress message area of the work screens (columns 1-78, rows 5-19): every
// batch operation of the listing-wide and maintenance commands reports through it.
#pragma once

#include <cstdint>

extern int outlines;         // messages since the last pause; 99 forces a pause next
extern uint8_t outcontinue;  // no pauses (set from the defaults' nonstop)
extern uint8_t outabort;     // the operator asked to stop

// Show one message at column 2 of row 19 and scroll the area up, pausing unless
// continuous before a message would scroll one off that has not been seen (the 15th
// message, then every 14th). Without a terminal the message becomes one plain line on
// standard output instead (an empty message, the closing-pause trick, prints nothing).
void showline(const char* text, uint8_t attr);

// The last pause of a command run from the menu, so that its last messages are read
// before the menu comes back: "press any key to continue", also in continuous mode.
void closingpause();

// True when messages go to standard output as plain lines (batch run without a terminal).
bool plainoutput();
