// Test seam under the DOS file services: the system calls that open, read, write, close
// and rename the program's files and make its directories go through these wrappers, and
// a test can make the n-th call of one kind fail with an errno of its choice (ENOSPC, EIO,
// EROFS, EACCES, ...), as a full, failing, read-only or forbidden disk would. Unarmed,
// each is the plain call.
#pragma once

#include <sys/types.h>

enum class syscallkind { open, read, write, close, rename, mkdir, count };

// From now on, calls `nth` (1 = the next one) to `nth + times - 1` of `kind` fail with
// `err`. Arming again replaces that kind's fault; the call counts are kept.
void sysfaultarm(syscallkind kind, long nth, int err, long times = 1);
void sysfaultclear();  // no faults armed, counts back to 0
// Calls of `kind` made since the last clear (failed ones included).
long sysfaultcalls(syscallkind kind);

int sysopen(const char* path, int flags, mode_t mode = 0);
int sysmkostemp(char* pattern, int flags);  // counted as an open
ssize_t sysread(int fd, void* buf, size_t n);
ssize_t syswrite(int fd, const void* buf, size_t n);
int sysclose(int fd);
int sysrename(const char* from, const char* to);
int sysmkdir(const char* path, mode_t mode);
