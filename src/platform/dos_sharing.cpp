#include "platform/dos_sharing.h"

#include <fcntl.h>

#include "platform/dos.h"
#include "platform/dos_errors.h"

namespace {

// One lock byte per fact, far past any real file content. Every open holds shared
// locks on the facts that describe it; a conflict is another description's lock on
// the fact it must not meet.
constexpr off_t LOCKBASE = off_t{1} << 62;
enum : off_t { READING = 0, WRITING = 1, DENIESREAD = 2, DENIESWRITE = 3 };

bool hold(int fd, off_t fact) {
    struct flock lk {};
    lk.l_type = F_RDLCK;
    lk.l_whence = SEEK_SET;
    lk.l_start = LOCKBASE + fact;
    lk.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lk) == 0;
}

bool heldelsewhere(int fd, off_t fact) {
    struct flock lk {};
    lk.l_type = F_WRLCK;
    lk.l_whence = SEEK_SET;
    lk.l_start = LOCKBASE + fact;
    lk.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &lk) != 0) return false;
    return lk.l_type != F_UNLCK;
}

}  // namespace

int dosshare(int fd, int access, int sharing) {
    bool reads = access != OPEN_WRITE;
    bool writes = access != OPEN_READ;
    // Compatibility mode (0) is taken as deny none.
    bool deniesread = sharing == SHARE_DENYALL || sharing == SHARE_DENYREAD;
    bool denieswrite = sharing == SHARE_DENYALL || sharing == SHARE_DENYWRITE;

    // Take our own facts first and look for conflicts afterwards, so that two opens
    // racing each other both fail rather than both succeed.
    if (reads && !hold(fd, READING)) return 0;
    if (writes && !hold(fd, WRITING)) return 0;
    if (deniesread && !hold(fd, DENIESREAD)) return 0;
    if (denieswrite && !hold(fd, DENIESWRITE)) return 0;

    bool conflict =
        (reads && heldelsewhere(fd, DENIESREAD)) || (writes && heldelsewhere(fd, DENIESWRITE)) ||
        (deniesread && heldelsewhere(fd, READING)) || (denieswrite && heldelsewhere(fd, WRITING));
    return conflict ? DOSERR_SHARING : 0;
}
