// Free and total space of a drive's file system, in 64-bit bytes.
#include <sys/statvfs.h>

#include <cerrno>

#include "platform/dos.h"
#include "platform/dos_drives.h"
#include "platform/dos_errors.h"

int dosdiskfree(int drive, uint64_t* freebytes, uint64_t* totalbytes) {
    int d = dosdriveindex(drive);
    if (!dosdrivemapped(d)) {
        dosfail(DOSERR_DRIVE);
        return -1;
    }
    struct statvfs fs {};
    if (statvfs(dosdriveat(d).root.c_str(), &fs) != 0) return dosfailerrno(errno, diskdir::reading);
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
