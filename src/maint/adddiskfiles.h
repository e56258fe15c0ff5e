// Adding the files of a directory that the listing in the record store lacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maint/inlisting.h"

// Appends an entry line (found 0, targeted at conf/dir) for every normal file of `subdir`
// that no entry line names in any letter case, in the order the directory search returns
// them, described from the file's FILE_ID.DIZ (describedentry). Only files with DOS 8.3
// names are seen. 0, or -1 when the store refused a record (it has said so).
int adddiskfiles(const char* subdir, uint8_t conf, uint16_t dir);

// The same against `names` (the names listed already, letter case ignored), which takes
// each added file's name; the DOS path of each added file goes to `added` when given.
int addnewfiles(const char* subdir, uint8_t conf, uint16_t dir, listednames& names,
                std::vector<std::string>* added);
