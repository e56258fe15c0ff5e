/*
 * Opens one file and reads exact ranges from it, with opening and reading both wrapped in the
 * retry call. The constructor leaves fd at -1 on failure, and read then returns false, so a caller
 * may skip the check of opened().
 */
#include "contentscan/contentread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/retrying.h"
#include "platform/dos_errors.h"
#include "platform/sysfault.h"

uint64_t contentreader::bytesread = 0;

contentreader::contentreader(const std::string& linuxpath, const std::string& dos, uint64_t size,
                             bool whole)
    : dospath(dos) {
    const bool opened = retrying(dospath.c_str(), OP_OPENING, [&] {
        fd = sysopen(linuxpath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) dosfailerrno(errno, diskdir::reading);
        return fd >= 0;
    });
    if (!opened) return;
    struct stat st {};
    // Checked on the open descriptor, not the path, so the test holds for the very file that is
    // read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) != size) {
        sysclose(fd);
        fd = -1;
        return;
    }
    posix_fadvise(fd, 0, 0, whole ? POSIX_FADV_SEQUENTIAL : POSIX_FADV_RANDOM);
}

contentreader::~contentreader() {
    if (fd >= 0) sysclose(fd);
}

bool contentreader::read(uint64_t at, void* buf, size_t n) {
    if (fd < 0) return false;
    // Reads that follow on from each other need no seek.
    if (at != position) {
        if (lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0) return false;
        position = at;
    }
    char* into = static_cast<char*>(buf);
    size_t done = 0;
    while (done < n) {
        ssize_t got = -1;
        const bool read = retrying(dospath.c_str(), OP_READING, [&] {
            do {
                // Continues behind what has already arrived, so a short read is completed by the
                // next turn of the loop.
                got = sysread(fd, into + done, n - done);
            } while (got < 0 && errno == EINTR);
            if (got < 0) dosfailerrno(errno, diskdir::reading);
            return got >= 0;
        });
        // Zero bytes means the end came before `n` bytes were read.
        if (!read || got == 0) return false;
        done += static_cast<size_t>(got);
        position += static_cast<uint64_t>(got);
        bytesread += static_cast<uint64_t>(got);
    }
    return true;
}
