#include "platform/dos_retired.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos.h"

namespace {

constexpr off_t MOSTHELD_BYTES = off_t{1} << 30;

std::vector<int> held;
off_t heldbytes = 0;

// Half of the descriptors the process may have, less its own handles: the rest stay for
// the files and directories the program opens meanwhile.
size_t mostheld() {
    static const size_t most = [] {
        rlimit limit{};
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return size_t{0};
        const rlim_t half = limit.rlim_cur / 2;
        return half > DOS_MAXHANDLES ? static_cast<size_t>(half - DOS_MAXHANDLES) : size_t{0};
    }();
    return most;
}

}  // namespace

void dosretire(int fd, off_t size) {
    if (fd < 0) return;
    if (held.size() >= mostheld() || size > MOSTHELD_BYTES - heldbytes) {
        close(fd);
        return;
    }
    held.push_back(fd);
    heldbytes += size;
}

bool dosreleaseretired() {
    if (held.empty()) return false;
    for (int fd : held) close(fd);
    held.clear();
    heldbytes = 0;
    return true;
}

bool dosspacereleased(int err) {
    return (err == ENOSPC || err == EDQUOT) && dosreleaseretired();
}
