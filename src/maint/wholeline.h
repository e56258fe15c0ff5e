// One whole line of a listing or path list, however long it is in the file.
#pragma once

#include "fileio/bfile.h"

constexpr int WHOLELINE_SIZE = 256;

// The next line into line (WHOLELINE_SIZE bytes): what does not fit is read and
// dropped, so the rest of a long line never comes back as a line of its own. 0, or -1
// at the end.
int readwholeline(bfile* bf, char* line);
