/*
 * Wraps file system calls so that chosen ones can be made to fail. Each wrapper first asks
 * failnow, which numbers the call within its kind and compares it with the armed range; a hit
 * returns -1 with the armed errno instead of doing the work. The counters and ranges are plain
 * globals without locking.
 */
#include "platform/sysfault.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int KINDS = static_cast<int>(syscallkind::count);

struct armedfault {
    long first = 0;  // call number of the first failing call; 0: none armed
    long last = 0;
    int err = 0;
};

long calls[KINDS] = {};
armedfault faults[KINDS] = {};

// Counts the call; true (and errno set) when it is one of the armed failures.
bool failnow(syscallkind kind) {
    const int k = static_cast<int>(kind);
    // Counted even with nothing armed, since sysfaultarm works from this number.
    const long number = ++calls[k];
    const armedfault& f = faults[k];
    if (f.first == 0 || number < f.first || number > f.last) return false;
    errno = f.err;
    return true;
}

}  // namespace

void sysfaultarm(syscallkind kind, long nth, int err, long times) {
    const int k = static_cast<int>(kind);
    if (k < 0 || k >= KINDS) return;
    if (nth < 1 || times < 1) {
        faults[k] = {};
        return;
    }
    // Counted from now: after 5 calls, nth 2 and times 3 give 7 to 9, so one call succeeds, three
    // fail and the tenth goes through. Arming again replaces the earlier range of that kind.
    faults[k] = {calls[k] + nth, calls[k] + nth + times - 1, err};
}

void sysfaultclear() {
    for (int k = 0; k < KINDS; ++k) {
        calls[k] = 0;
        faults[k] = {};
    }
}

long sysfaultcalls(syscallkind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < KINDS ? calls[k] : 0;
}

int sysopen(const char* path, int flags, mode_t mode) {
    return failnow(syscallkind::open) ? -1 : open(path, flags, mode);
}

int sysmkostemp(char* pattern, int flags) {
    // Shares its count with sysopen, so either can use up an armed open failure.
    return failnow(syscallkind::open) ? -1 : mkostemp(pattern, flags);
}

ssize_t sysread(int fd, void* buf, size_t n) {
    return failnow(syscallkind::read) ? -1 : read(fd, buf, n);
}

ssize_t syswrite(int fd, const void* buf, size_t n) {
    return failnow(syscallkind::write) ? -1 : write(fd, buf, n);
}

int sysclose(int fd) {
    if (failnow(syscallkind::close)) {
        // The descriptor is gone all the same, as after a close that reports an error.
        const int err = errno;
        // The real close may change errno, hence the saved copy.
        close(fd);
        errno = err;
        return -1;
    }
    return close(fd);
}

int sysrename(const char* from, const char* to) {
    return failnow(syscallkind::rename) ? -1 : std::rename(from, to);
}

int sysmkdir(const char* path, mode_t mode) {
    return failnow(syscallkind::mkdir) ? -1 : mkdir(path, mode);
}
