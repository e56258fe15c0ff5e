/*
 * Keeps the last DOS failure in two stages: dosnote stores a code and its action, and doserror
 * copies that pair to lasterror and erraction, which dosfail does at once. doscodeof supplies the
 * codes for failed system calls.
 */
#include "platform/dos_errors.h"

#include <cerrno>

#include "platform/dos.h"
#include "platform/dos_retired.h"

uint16_t lasterror = 0;
uint8_t erraction = 0;
uint8_t critcode = 0;

namespace {

// What INT 21h 59h would answer now.
uint16_t extcode = 0;
uint8_t extaction = 0;

uint8_t actionof(uint16_t code) {
    switch (code) {
        case DOSERR_SHARING:
        case DOSERR_LOCK:
            return 2;
        case DOSERR_CRITICAL:
            return 1;
        default:
            return 3;
    }
}

// Other failures leave critcode as it was, so it describes the latest failure only beside
// DOSERR_CRITICAL.
uint16_t critical(uint8_t code) {
    critcode = code;
    return DOSERR_CRITICAL;
}

}  // namespace

void dosnote(uint16_t code) {
    extcode = code;
    extaction = actionof(code);
}

void dosfail(uint16_t code) {
    dosnote(code);
    doserror();
}

// Copies the pair noted last, so a second dosnote before this call replaces the first.
void doserror() {
    lasterror = extcode;
    erraction = extaction;
}

// Not a pure lookup: the critical cases overwrite critcode. `dir` matters for EIO alone, where
// writing sets critcode 10 and reading 11, both returned as DOSERR_CRITICAL.
uint16_t doscodeof(int err, diskdir dir) {
    switch (err) {
        case ENOENT:
            return DOSERR_NOFILE;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return DOSERR_NOPATH;
        case EACCES:
        case EPERM:
        case EEXIST:
        case EISDIR:
        case ENOTEMPTY:
            return DOSERR_ACCESS;
        case EMFILE:
        case ENFILE:
            return DOSERR_TOOMANY;
        case EBADF:
            return DOSERR_HANDLE;
        case ENOMEM:
            return DOSERR_MEMORY;
        case EXDEV:
            return DOSERR_DEVICE;
        case EBUSY:
        case ETXTBSY:
            return DOSERR_SHARING;
        case EAGAIN:
            return DOSERR_LOCK;
        case EINVAL:
            return DOSERR_FUNCTION;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return DOSERR_SHORTWRITE;
        case EROFS:
            return critical(0);
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return critical(2);
        case EIO:
            return critical(dir == diskdir::writing ? 10 : 11);
        default:
            return DOSERR_GENERAL;
    }
}

int dosfailerrno(int err, diskdir dir) {
    // A full disk reported (a close on NFS, say): the retry the operator is offered finds
    // the space of the old files held.
    if (err == ENOSPC || err == EDQUOT) dosreleaseretired();
    // err was taken by value, so whatever the release does to errno cannot change the code
    // recorded here.
    dosfail(doscodeof(err, dir));
    return -1;
}
