// The busy indicator of long loops: a marker that runs 8 columns right and is wiped
// back, one step every `period` ticks, optionally with the free memory in KB.
#pragma once

// Start at the cursor position; period must be a power of two.
void busystart(char ch, int showmem, unsigned period);

// The ticks counted since the last step; a tick is an increment and a test, as the sort
// ticks once per comparison.
struct busyticks {
    unsigned counter = 0;
    unsigned mask = 0;  // period - 1
};
extern busyticks busycount;
void busystep();  // the marker's step, every period ticks

inline void busytick() {  // once per item
    if ((++busycount.counter & busycount.mask) == 0) busystep();
}

// Blank the indicator's 9 cells and start again at the same place.
void busyrestart(char ch, int showmem, unsigned period);
// Change the marker character of the running indicator.
void busychar(char ch);
