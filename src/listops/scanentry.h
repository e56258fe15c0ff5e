// Which lines of a listing the scan takes for entries.
#pragma once

#include "listops/dupscan.h"

constexpr int LISTLINE_SIZE = 80;  // listing lines are read up to 79 characters

// A line read from its start (at most 79 characters): cut at the end of its date column,
// and when it is an entry line (first character above the blank, at least 30 characters,
// a date that packs) its name, date and size go into `rec` as a listing-entry record.
bool scanentry(char* line, scanrec& rec);
