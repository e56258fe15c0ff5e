// One pass of File Maintenance: the DIR prompt, loading the listing with its existence
// check and the files found on disk, the editor, the apply step and what follows it.
#pragma once

#include <cstdint>

#include "hostcfg/dirlst.h"

// The DIR number chosen last; the prompt offers it again.
extern int16_t curdir;

// One pass over conference `conf` (the first of a File Maintenance run when `first`).
// Leaves keystate Esc when File Maintenance is to end, else 0.
void selectlisting(uint8_t conf, bool first);

// The pieces of a pass, in order.

// The range line and the DIR prompt (with F2 for the DIR.LST editor) until a DIR in range
// is chosen: its number, or -1 when the operator left (Esc, or nothing to choose).
int askdir(uint8_t conf, bool first);

// The selected DIR on screen, the include question (only with an attached subdirectory)
// and the existence check question: the check mode 'Y', 'A' or 'N' (Y counts as A without
// a subdirectory), or 0 after Esc.
char askchecks(const dirrec& rec);

// Outcome of loadselection.
enum loadresult : int {
    LOAD_EDIT = 0,     // loaded and prepared: edit it
    LOAD_FULL = 1,     // the store filled up while disk files were added: do not edit
    LOAD_FAILED = -1,  // the listing could not be read
};

// Open the record store for the DIR's listing (the defaults' line limit), load the listing,
// check it against the disk in `mode` and add the files of the attached subdirectory that
// it lacks (when the defaults ask).
loadresult loadselection(const dirrec& rec, uint8_t conf, uint16_t dir, char mode);
