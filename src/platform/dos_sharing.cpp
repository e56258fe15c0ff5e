#include "platform/dos_sharing.h"

#include <fcntl.h>

#include "platform/dos.h"
#include "platform/dos_errors.h"

namespace {

// One lock byte per fact, far past any real file content. Every open holds shared
// locks on the facts that describe it; a conflict is another description's lock on
// the fact it must not meet. The facts lie in the order that makes the sets of the
// modes in use neighbours (reading with deny write holds bytes 0-1 and looks at 2-3;
// writing with deny all holds 1-3 and looks at 0-2), so that such an open takes one
// lock and makes one test rather than one of each per fact.
constexpr off_t LOCKBASE = off_t{1} << 62;
constexpr unsigned READING = 1u << 0, DENIESWRITE = 1u << 1, WRITING = 1u << 2,
                   DENIESREAD = 1u << 3;
constexpr int FACTS = 4;

struct flock factlock(short type, int first, int count) {
    struct flock lk {};
    lk.l_type = type;
    lk.l_whence = SEEK_SET;
    lk.l_start = LOCKBASE + first;
    lk.l_len = count;
    return lk;
}

// Calls `each(first, count)` for every run of neighbouring facts in the set, while it
// returns true; false when one returned false.
template <typename action>
bool eachrun(unsigned facts, action each) {
    for (int first = 0; first < FACTS;) {
        if ((facts & (1u << first)) == 0) {
            ++first;
            continue;
        }
        int count = 1;
        while (first + count < FACTS && (facts & (1u << (first + count))) != 0) ++count;
        if (!each(first, count)) return false;
        first += count;
    }
    return true;
}

bool hold(int fd, unsigned facts) {
    return eachrun(facts, [fd](int first, int count) {
        struct flock lk = factlock(F_RDLCK, first, count);
        return fcntl(fd, F_OFD_SETLK, &lk) == 0;
    });
}

// True when another description holds any of the facts.
bool heldelsewhere(int fd, unsigned facts) {
    return !eachrun(facts, [fd](int first, int count) {
        struct flock lk = factlock(F_WRLCK, first, count);
        return fcntl(fd, F_OFD_GETLK, &lk) != 0 || lk.l_type == F_UNLCK;
    });
}

}  // namespace

int dosshare(int fd, int access, int sharing) {
    const bool reads = access != OPEN_WRITE;
    const bool writes = access != OPEN_READ;
    // Compatibility mode (0) is taken as deny none.
    const bool deniesread = sharing == SHARE_DENYALL || sharing == SHARE_DENYREAD;
    const bool denieswrite = sharing == SHARE_DENYALL || sharing == SHARE_DENYWRITE;

    const unsigned mine = (reads ? READING : 0u) | (writes ? WRITING : 0u) |
                          (deniesread ? DENIESREAD : 0u) | (denieswrite ? DENIESWRITE : 0u);
    // What the others must not hold: a denial of what we do, or doing what we deny.
    const unsigned clashes = (reads ? DENIESREAD : 0u) | (writes ? DENIESWRITE : 0u) |
                             (deniesread ? READING : 0u) | (denieswrite ? WRITING : 0u);
    // Take our own facts first and look for conflicts afterwards, so that two opens
    // racing each other both fail rather than both succeed.
    if (!hold(fd, mine)) return 0;
    return heldelsewhere(fd, clashes) ? DOSERR_SHARING : 0;
}
