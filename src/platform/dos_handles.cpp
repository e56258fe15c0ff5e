#include "platform/dos_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos.h"
#include "platform/dos_attrs.h"
#include "platform/dos_dircache.h"
#include "platform/dos_errors.h"
#include "platform/dos_links.h"
#include "platform/dos_paths.h"
#include "platform/dos_retired.h"
#include "platform/dos_sharing.h"
#include "platform/sysfault.h"

namespace {

// Handles still open when the program ends were never completed: their new content is
// thrown away and the old files stay.
struct handletable {
    doshandle slots[DOS_MAXHANDLES];
    ~handletable() {
        for (doshandle& h : slots) {
            if (h.used && !h.temp.empty()) unlink(h.temp.c_str());
        }
    }
};

handletable table;

int openflags(int access) {
    switch (access) {
        case OPEN_READ:
            return O_RDONLY;
        case OPEN_WRITE:
            return O_WRONLY;
        default:
            return O_RDWR;
    }
}

// Only regular files are opened (dosopen refuses the rest); the open does not block in
// case a FIFO took the file's place since the stat. The flag changes nothing for a
// regular file, so it stays. A write-only open is made readable where permissions allow,
// so that it can hold the sharing locks; the handle still refuses reads.
int openfile(const std::string& hostpath, int access) {
    int flags = openflags(access) | O_CLOEXEC | O_NONBLOCK;
    int fd = -1;
    if (access == OPEN_WRITE) fd = sysopen(hostpath.c_str(), (flags & ~O_ACCMODE) | O_RDWR);
    if (fd < 0) fd = sysopen(hostpath.c_str(), flags);
    return fd;
}

void closequietly(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

int finishcreate(doshandle& h) {
    if (h.dropped) {
        dirunlink(h.temp);
        return 0;
    }
    if (h.failed) {
        dirunlink(h.temp);
        dosfail(h.failcode);
        return -1;
    }
    // File systems without Unix permissions (FAT, SMB) refuse modes: the file gets theirs.
    bool moded = fchmod(h.fd, h.finalmode) == 0 || errno == EPERM || errno == ENOTSUP;
    // A close can be the first to report that written data did not reach the disk (NFS,
    // quotas): only content whose close succeeded replaces the old file.
    const int fd = h.fd;
    h.fd = -1;
    if (sysclose(fd) != 0) {
        int err = errno;
        dirunlink(h.temp);
        return dosfailerrno(err, diskdir::writing);
    }
    // The rename makes the replacement whole or nothing for every reader and against a
    // crash of the program or a full disk. Like other tools that replace files this way,
    // it does not fsync: durability across a power failure is the file system's, and an
    // fsync per file made a run over a thousand listings several times slower.
    if (!moded || dirrename(h.temp, h.target) != 0) {
        int err = errno;
        dirunlink(h.temp);
        return dosfailerrno(err, diskdir::writing);
    }
    // Only a file left without a name is held: one linked meanwhile (or kept under a
    // temporary name by a network file system) is reachable, and must lose its sharing
    // locks now.
    struct stat old {};
    if (h.lockfd >= 0 && fstat(h.lockfd, &old) == 0 && old.st_nlink == 0) {
        dosretire(h.lockfd, old.st_size);
        h.lockfd = -1;
    }
    return 0;
}

}  // namespace

int dosnewhandle() {
    for (int h = DOS_FIRSTHANDLE; h < DOS_MAXHANDLES; ++h) {
        if (!table.slots[h].used) return h;
    }
    dosfail(DOSERR_TOOMANY);
    return -1;
}

doshandle* doshandleof(int handle) {
    if (handle < DOS_FIRSTHANDLE || handle >= DOS_MAXHANDLES || !table.slots[handle].used) {
        dosfail(DOSERR_HANDLE);
        return nullptr;
    }
    return &table.slots[handle];
}

doshandle& doshandleslot(int handle) {
    return table.slots[handle];
}

void dosreleasehandle(int handle) {
    doshandle& h = table.slots[handle];
    closequietly(h.fd);
    closequietly(h.lockfd);
    h = doshandle{};
}

std::string dospendingcreate(const std::string& hostpath) {
    for (doshandle& h : table.slots) {
        if (h.used && !h.temp.empty() && !h.dropped && h.named == hostpath) {
            if (!h.shared) dosshare(h.fd, h.access, h.sharing);
            h.shared = true;
            return h.temp;
        }
    }
    return "";
}

bool dosdroppending(const std::string& hostpath) {
    bool any = false;
    for (doshandle& h : table.slots) {
        if (h.used && !h.temp.empty() && !h.dropped && h.named == hostpath) {
            h.dropped = true;
            any = true;
        }
    }
    return any;
}

bool dosmodevalid(int mode, int& access, int& sharing) {
    access = mode & 0x03;
    sharing = mode & 0x70;
    if (access == 3 || sharing > SHARE_DENYNONE) {
        dosfail(DOSERR_ACCESSCODE);
        return false;
    }
    return true;
}

int dosopen(const char* path, int mode) {
    int access = 0, sharing = 0;
    if (!dosmodevalid(mode, access, sharing)) return -1;
    dospath where;
    if (int code = dosresolve(path, pathkind::file, where); code != 0) {
        dosfail(static_cast<uint16_t>(code));
        return -1;
    }
    std::string pending = dospendingcreate(where.hostpath);
    std::string opened = pending.empty() ? where.hostpath : pending;
    if (pending.empty() && !where.exists) {
        dosfail(DOSERR_NOFILE);
        return -1;
    }
    struct stat st = where.st;  // resolving the path may have taken it already
    if ((!pending.empty() || !where.stated) && stat(opened.c_str(), &st) != 0)
        return dosfailerrno(errno, diskdir::reading);
    // Only ordinary files are opened: a device or FIFO that a name leads to (a link to
    // /dev/zero) would give endless data or block, and no file of the program's is one.
    if (!S_ISREG(st.st_mode) || (access != OPEN_READ && dosreadonly(opened, st))) {
        dosfail(DOSERR_ACCESS);
        return -1;
    }
    // What is written, or copied to another place, is only a file of the drives.
    if (pending.empty() && (access != OPEN_READ || (mode & OPEN_INDRIVES)) &&
        dosresolvedlink(where) && doslinkondrive(opened).empty()) {
        dosfail(DOSERR_LINKOUT);
        return -1;
    }
    int handle = dosnewhandle();
    if (handle < 0) return -1;
    int fd = openfile(opened, access);
    if (fd < 0) return dosfailerrno(errno, diskdir::reading);
    if (int code = dosshare(fd, access, sharing); code != 0) {
        close(fd);
        dosfail(static_cast<uint16_t>(code));
        return -1;
    }
    doshandle& h = table.slots[handle];
    h.used = true;
    h.fd = fd;
    h.access = access;
    h.named = where.hostpath;
    h.target = opened;
    h.openedsize = st.st_size;
    lasterror = 0;
    return handle;
}

int dosdiscard(int handle) {
    doshandle* h = doshandleof(handle);
    if (h == nullptr) return -1;
    if (!h->temp.empty()) h->dropped = true;
    return dosclose(handle);
}

int dosclose(int handle) {
    doshandle* h = doshandleof(handle);
    if (h == nullptr) return -1;
    int result = 0;
    if (h->timeset && h->timemoved) {
        timespec times[2] = {{0, UTIME_OMIT}, {h->mtime, 0}};
        futimens(h->fd, times);
    }
    if (!h->temp.empty()) {
        result = finishcreate(*h);
        dosreleasehandle(handle);
        return result;
    }
    int fd = h->fd;
    h->fd = -1;
    dosreleasehandle(handle);
    if (sysclose(fd) != 0 && errno != EINTR) return dosfailerrno(errno, diskdir::writing);
    return 0;
}
