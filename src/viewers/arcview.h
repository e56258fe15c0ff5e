// The built-in viewer of ARC archives: the member headers read one after the other, one
// line per member and a totals line written into the viewer frame.
#pragma once

// Lists the archive at the DOS path `path` through viewline: 0 after a complete listing
// (or when the operator left a page pause with Esc), -1 after an error or when the file
// could not be opened. Needs only a console (headless is fine) and the kit's colours,
// so a fuzz harness can run it on any file.
int arcview(const char* path);
