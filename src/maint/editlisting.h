// The full-screen listing editor over the record store.
#pragma once

#include <cstdint>

// Lowest and highest index of text lines that gained a "|" in the last editlisting call
// (0xFFFF and 0 when none did); relinksecondary reads them.
extern uint16_t barfirst;
extern uint16_t barlast;

// Edits the listing held in the record store. 1 when something changed (or Alt-P was
// pressed) and the operator did not abandon the changes, else 0.
int editlisting(const char* title, const char* subdir, const char* pathlist, int conf, int dir);
