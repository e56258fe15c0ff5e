// Checked file operations: the unchecked DOS call, then the retry policy until it
// succeeds or is given up (-1, the operator has been told).
#pragma once

#include "fileio/fileerror.h"
#include "fileio/stream.h"
#include "platform/dos.h"

int chkopen(const char* path, int mode);                // handle or -1
int chkcreate(const char* path, int mode, int attr);    // handle or -1
int chkread(int handle, void* buf, unsigned n);         // bytes read (short at end) or -1
int chkwrite(int handle, const void* buf, unsigned n);  // 0 (all written) or -1
