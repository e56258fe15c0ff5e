// The destination that appendhold keeps open between appends (declared in copy.h). What
// is appended collects in a buffer and goes to the file a megabyte or more at a time:
// large writes cost the page cache far less per byte than one write per file.
#pragma once

#include <cstdint>

// Whether appends to `dst` go to the held file.
bool heldfor(const char* dst);

// Append the next `length` bytes of the open source `in` to the held file, stopping
// before a Ctrl-Z with stopctrlz; a COPY_* result. On a failure the file keeps the whole
// files appended before this one (all of them after a failed read, those already written
// after a failed write) and is closed.
int heldappend(int in, int stopctrlz, uint32_t length);
