// Adding the files of a directory that the listing in the record store lacks.
#pragma once

#include <cstdint>

// Appends an entry line (found 0, targeted at conf/dir) for every normal file of `subdir`
// that no entry line names, in the order the directory search returns them. Only files
// with DOS 8.3 names are seen. 0, or -1 when the store refused a record (it has said so).
int adddiskfiles(const char* subdir, uint8_t conf, uint16_t dir);
