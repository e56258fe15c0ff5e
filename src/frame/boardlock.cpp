#include "frame/boardlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

const char* const BOARDLOCK_NAME = ".tlvfiler.lock";

namespace {

int lockfd = -1;

// The process id the holder wrote into the lock file, or 0.
long holderof(int fd) {
    char text[24] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    return got > 0 ? std::strtol(text, nullptr, 10) : 0;
}

// The holder's process id goes into the file for the message of the run refused; a file
// that takes no writing is locked all the same.
void noteholder(int fd) {
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(getpid()));
    if (ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t put = pwrite(fd, text, static_cast<size_t>(length), 0);
}

// The lock file, never through a symbolic link: writing the pid into a link's file
// would cut whatever file it names. A link in its place is replaced by the file.
int openlockfile(const std::string& path) {
    constexpr int FLAGS = O_CLOEXEC | O_NOFOLLOW;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | FLAGS, 0644);
    if (fd < 0 && errno == ELOOP && unlink(path.c_str()) == 0)
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | FLAGS, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | FLAGS);
    return fd;
}

}  // namespace

int lockboard(const std::string& hostdir, std::string& why) {
    unlockboard();
    const std::string path = hostdir + "/" + BOARDLOCK_NAME;
    const int fd = openlockfile(path);
    // A board whose directory takes no new file cannot be changed by this run either.
    if (fd < 0) return 0;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        const long holder = holderof(fd);
        close(fd);
        // A file system without locks cannot tell two runs apart: this one goes on.
        if (err != EWOULDBLOCK) return 0;
        why = "another TLVFiler is working on this board: " + path + " is locked";
        if (holder > 0) why += " by process " + std::to_string(holder);
        return -1;
    }
    noteholder(fd);
    lockfd = fd;
    return 0;
}

bool boardlocked() {
    return lockfd >= 0;
}

void unlockboard() {
    if (lockfd >= 0) close(lockfd);
    lockfd = -1;
}
