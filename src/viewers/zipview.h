// The built-in viewer of ZIP archives: one line per member with its size, method, saving,
// packed size, date and time, and a totals line, written into the viewer frame.
#pragma once

#include <cstdint>

#include "archives/zipdir.h"

// Running totals of the archive being listed.
struct ziptotals {
    uint32_t members;
    uint64_t size;
    uint64_t packed;
};
extern ziptotals zipsums;

// Lists the archive at the DOS path `path` through viewline: 0 when the whole directory
// was listed or the operator left a page pause with Esc (no totals then), 1 after an
// error (its line has been shown). Needs only a console (headless
// is fine) and the kit's colours, so a fuzz harness can run it on any file.
int zipview(const char* path);

// Shows one member line and adds the member to the totals; viewline's result (nonzero
// once a page pause was answered with Esc).
int zipline(const zipentry& entry, const char* name);
// Shows the dashes and the totals line.
void ziptotal();

// The 8-character name of a compression method, "Unknown " for numbers not in the table.
const char* zipmethod(unsigned method);
