// Free and total space of a drive's file system, in 64-bit bytes.
#include <sys/statvfs.h>

#include <cerrno>

#include "platform/dos.h"
#include "platform/dos_drives.h"
#include "platform/dos_errors.h"
#include "platform/dos_retired.h"

int dosdiskfree(int drive, uint64_t* freebytes, uint64_t* totalbytes) {
    int d = dosdriveindex(drive);
    if (!dosdrivemapped(d)) {
        dosfail(DOSERR_DRIVE);
        return -1;
    }
    // A drive's directory tree may span several Linux file systems: the figures are
    // those of its current directory, where the program's files go.
    const dosdrive& where = dosdriveat(d);
    dosreleaseretired();  // the space of the old files held is free space
    struct statvfs fs {};
    if (statvfs(doslinuxjoin(where.root, where.cwd).c_str(), &fs) != 0 &&
        statvfs(where.root.c_str(), &fs) != 0) {
        return dosfailerrno(errno, diskdir::reading);
    }
    uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    uint64_t value = 0;
    if (freebytes != nullptr) {
        *freebytes =
            __builtin_mul_overflow(uint64_t{fs.f_bavail}, unit, &value) ? UINT64_MAX : value;
    }
    if (totalbytes != nullptr) {
        *totalbytes =
            __builtin_mul_overflow(uint64_t{fs.f_blocks}, unit, &value) ? UINT64_MAX : value;
    }
    return 0;
}
