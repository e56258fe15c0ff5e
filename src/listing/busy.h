// The busy indicator of long loops: a marker that runs 8 columns right and is wiped
// back, one step every `period` ticks, optionally with the free memory in KB.
#pragma once

// Start at the cursor position; period must be a power of two.
void busystart(char ch, int showmem, unsigned period);
void busytick();  // once per item
// Blank the indicator's 9 cells and start again at the same place.
void busyrestart(char ch, int showmem, unsigned period);
// Change the marker character of the running indicator.
void busychar(char ch);
