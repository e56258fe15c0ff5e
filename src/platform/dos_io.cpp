// Reading, writing and seeking through a handle, with DOS's short-count conventions.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos_errors.h"
#include "platform/dos_handles.h"
#include "platform/dos_retired.h"
#include "platform/sysfault.h"

int dosread(int handle, void* buf, unsigned n) {
    doshandle* h = doshandleof(handle);
    if (h == nullptr) return -1;
    if (h->access == OPEN_WRITE) {
        dosfail(DOSERR_ACCESS);
        return -1;
    }
    if (buf == nullptr && n > 0) {
        dosfail(DOSERR_BLOCK);
        return -1;
    }
    unsigned done = 0;
    while (done < n) {
        ssize_t got = sysread(h->fd, static_cast<char*>(buf) + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // The bytes read before the failure are given back, so that a retry of the
            // call reads them again instead of going on after them.
            const int err = errno;
            if (done > 0) lseek(h->fd, -static_cast<off_t>(done), SEEK_CUR);
            return dosfailerrno(err, diskdir::reading);
        }
        if (got == 0) break;
        done += static_cast<unsigned>(got);
    }
    if (done < n) dosfail(DOSERR_SHORTREAD);
    return static_cast<int>(done);
}

namespace {

// The same bytes written again where a failed write began: a recovered retry.
bool retryofailed(const doshandle* h, off_t at, const void* buf, unsigned n) {
    return h->failed && h->failat >= 0 && at == h->failat && n == h->failbytes.size() &&
           std::memcmp(buf, h->failbytes.data(), n) == 0;
}

}  // namespace

int doswrite(int handle, const void* buf, unsigned n) {
    doshandle* h = doshandleof(handle);
    if (h == nullptr) return -1;
    h->timemoved = true;
    // Where the write begins is only needed after a failure, so it is asked for then (the
    // pointer has moved by the bytes written so far) and not before every write of a run
    // over a million lines; a retry of a failed write needs it before writing.
    const off_t retryat = h->failed ? lseek(h->fd, 0, SEEK_CUR) : -1;
    unsigned done = 0;
    // A failed write puts the file pointer back where it began, so that a retry of the
    // same bytes lands where they belong instead of after a partial copy of them.
    auto fail = [h, &done, buf, n](uint16_t code) {
        const off_t here = lseek(h->fd, 0, SEEK_CUR);
        const off_t start = here >= 0 ? here - static_cast<off_t>(done) : -1;
        if (start >= 0) lseek(h->fd, start, SEEK_SET);
        if (!h->failed) {
            h->failat = start;
            if (buf != nullptr) h->failbytes.assign(static_cast<const char*>(buf), n);
        }
        h->failed = true;
        h->failcode = code;
        dosfail(code);
    };
    if (h->access == OPEN_READ) {
        fail(DOSERR_ACCESS);
        return -1;
    }
    if (buf == nullptr && n > 0) {
        fail(DOSERR_BLOCK);
        return -1;
    }
    if (n == 0) {
        // As on DOS, writing nothing cuts the file at the current position.
        off_t here = lseek(h->fd, 0, SEEK_CUR);
        if (here < 0 || ftruncate(h->fd, here) != 0) {
            fail(doscodeof(errno, diskdir::writing));
            return -1;
        }
        return 0;
    }
    int err = 0;
    while (done < n) {
        ssize_t put = syswrite(h->fd, static_cast<const char*>(buf) + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        // The space of the files replaced so far may be all that is missing.
        if (put < 0 && dosspacereleased(errno)) continue;
        if (put < 0) err = errno;
        if (put <= 0) break;
        done += static_cast<unsigned>(put);
    }
    if (done == n) {
        if (retryofailed(h, retryat, buf, n)) {
            h->failed = false;
            h->failbytes.clear();
        }
        return static_cast<int>(done);
    }
    uint16_t code = err == 0 ? DOSERR_SHORTWRITE : doscodeof(err, diskdir::writing);
    if (done > 0 || code == DOSERR_SHORTWRITE) {
        fail(DOSERR_SHORTWRITE);
        return static_cast<int>(done);
    }
    fail(code);
    return -1;
}

int32_t dosseek(int handle, int32_t offset, int whence) {
    if (handle < DOS_FIRSTHANDLE || handle >= DOS_MAXHANDLES || !doshandleslot(handle).used) {
        dosnote(DOSERR_HANDLE);
        return -1;
    }
    static constexpr int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < 0 || whence > 2) {
        dosnote(DOSERR_FUNCTION);
        return -1;
    }
    int fd = doshandleslot(handle).fd;
    // Only a seek from the current position or the end can pass the 32-bit limit and
    // need the old position back; one from the start is one call.
    off_t before = whence == 0 ? 0 : lseek(fd, 0, SEEK_CUR);
    off_t after = lseek(fd, offset, origins[whence]);
    if (after < 0) {
        dosnote(DOSERR_SEEK);
        return -1;
    }
    if (after > INT32_MAX) {
        lseek(fd, before, SEEK_SET);
        dosnote(DOSERR_SEEK);
        return -1;
    }
    return static_cast<int32_t>(after);
}

int32_t dosopenedsize(int handle) {
    doshandle* h = doshandleof(handle);
    if (h == nullptr) return -1;
    off_t size = h->openedsize;
    if (size < 0) {
        struct stat st {};
        if (fstat(h->fd, &st) != 0) {
            dosnote(DOSERR_SEEK);
            return -1;
        }
        size = st.st_size;
    }
    return size > INT32_MAX ? -1 : static_cast<int32_t>(size);
}
