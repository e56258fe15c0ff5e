// DOS sharing modes as open file description locks, so that two TLVFiler runs (or two
// handles of one run) cannot rewrite one file at once.
#pragma once

// Register an open's access (0 read, 1 write, 2 read/write) and sharing mode (the bits
// 4-6 of the open mode) on a descriptor of the file, and check them against the other
// opens of the file. 0, or 32 for a sharing conflict (the caller closes the descriptor).
// A descriptor that cannot hold locks (write-only, or a file system without them) is
// not checked.
int dosshare(int fd, int access, int sharing);
