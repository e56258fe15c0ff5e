// Checked file operations: the unchecked DOS call, then the retry policy until it
// succeeds or is given up (-1, the operator has been told).
#pragma once

#include "fileio/fileerror.h"
#include "fileio/stream.h"
#include "platform/dos.h"

int chkopen(const char* path, int mode);  // handle or -1
// The unchecked open (no window, no retry: the caller decides what a missing file
// means) that still records the path, so that the checked reads and writes on the
// handle name this file. Handle or -1.
int namedopen(const char* path, int mode);
int chkcreate(const char* path, int mode, int attr);    // handle or -1
int chkread(int handle, void* buf, unsigned n);         // bytes read (short at end) or -1
int chkwrite(int handle, const void* buf, unsigned n);  // 0 (all written) or -1
// Close a handle whose writes all succeeded. A close that fails (the new content of a
// create could not be put in place, the old file stays) cannot be retried: it is shown
// as a writing failure that is not retryable, and under /RETRY it forces the abort.
// 0 or -1.
int chkclose(int handle);
