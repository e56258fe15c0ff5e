// Writing the listing in the record store back to disk: plainly in place, or colorized
// to its gfile (the listing's path with "G" appended).
#pragma once

#include <string>

// The colorized copy's path of a listing.
std::string gfilepath(const char* path);

// Write the store's reccount records, in store order, to the listing at `path` (or its
// gfile when `colorize`). An entry marked for deletion is left out with the secondary
// lines that follow it directly. The result of closing the file; -1 when it cannot be
// created or a write failed.
int writelisting(const char* path, bool colorize);
