// Creating a file replaces it whole: the new content goes to a hidden file in the
// same directory, renamed over the old one when the handle is closed complete.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/dos_attrs.h"
#include "platform/dos_dircache.h"
#include "platform/dos_errors.h"
#include "platform/dos_handles.h"
#include "platform/dos_links.h"
#include "platform/dos_paths.h"
#include "platform/dos_retired.h"
#include "platform/dos_sharing.h"
#include "platform/dos_tempfiles.h"
#include "platform/sysfault.h"

namespace {

constexpr char CTRLZ = 0x1A;

std::string directoryof(const std::string& hostpath) {
    size_t slash = hostpath.find_last_of('/');
    return slash == 0 ? "/" : hostpath.substr(0, slash);
}

// Asked once: reading the mask means setting it, and nothing else here changes it.
mode_t currentumask() {
    static const mode_t mask = [] {
        const mode_t found = umask(0);
        umask(found);
        return found;
    }();
    return mask;
}

// A device or FIFO is written directly: there is nothing to replace.
int createdirect(const std::string& named, const std::string& hostpath, int access, int handle) {
    int fd = sysopen(hostpath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return dosfailerrno(errno, diskdir::writing);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    doshandle& h = doshandleslot(handle);
    h.used = true;
    h.fd = fd;
    h.access = access;
    h.named = named;
    h.target = hostpath;
    lasterror = 0;
    return handle;
}

// Place the file pointer after the last byte that is not Ctrl-Z.
void positionforappend(int fd) {
    off_t end = lseek(fd, 0, SEEK_END);
    off_t pos = end;
    char block[512];
    while (pos > 0) {
        off_t chunk = pos < static_cast<off_t>(sizeof block) ? pos : sizeof block;
        if (pread(fd, block, static_cast<size_t>(chunk), pos - chunk) != chunk) {
            pos = end;
            break;
        }
        off_t i = chunk;
        while (i > 0 && block[i - 1] == CTRLZ) --i;
        if (i > 0) {
            pos = pos - chunk + i;
            break;
        }
        pos -= chunk;
    }
    lseek(fd, pos, SEEK_SET);
}

}  // namespace

int doscreate(const char* path, int mode, int attr) {
    int access = 0, sharing = 0;
    if (!dosmodevalid(mode, access, sharing)) return -1;
    dospath where;
    if (int code = dosresolve(path, pathkind::file, where); code != 0) {
        dosfail(static_cast<uint16_t>(code));
        return -1;
    }
    // Where the new content finally goes. Through a symbolic link the operator made, to
    // the file it leads to (so that the link stays), when that file is on a drive; the
    // program's own outputs replace the link itself, whatever it leads to.
    std::string target = where.hostpath;
    bool exists = where.exists;
    const bool linked = exists && dosresolvedlink(where);
    if (linked) {
        if (mode & OPEN_OWNFILE) {
            exists = false;
        } else if ((target = doslinkondrive(where.hostpath)).empty()) {
            dosfail(DOSERR_LINKOUT);
            return -1;
        }
    }
    struct stat old {};
    if (exists && !linked && where.stated) {
        old = where.st;  // resolving the name took it
    } else {
        exists = exists && stat(target.c_str(), &old) == 0;
    }
    if (exists && (S_ISDIR(old.st_mode) || dosreadonly(target, old))) {
        dosfail(DOSERR_ACCESS);
        return -1;
    }
    int handle = dosnewhandle();
    if (handle < 0) return -1;
    if (exists && !S_ISREG(old.st_mode))
        return createdirect(where.hostpath, target, access, handle);

    const std::string dir = directoryof(target);
    sweepdeadtemps(dir);
    std::string temp;
    const int fd = withheldspace([&] {
        temp = temppattern(dir);  // mkostemp fills in the pattern
        return dirmktemp(temp, O_CLOEXEC);
    });
    if (fd < 0) return dosfailerrno(errno, diskdir::writing);
    doshandle& h = doshandleslot(handle);
    h.used = true;
    h.fd = fd;
    h.access = access;
    h.named = where.hostpath;
    h.target = target;
    h.temp = temp;
    h.finalmode = exists ? (old.st_mode & 07777) : (0666 & ~currentumask());
    if (attr & ATTR_READONLY) h.finalmode &= ~0222;
    if (exists) {
        // A file replaced by root keeps its owner; anyone else's replacement is theirs,
        // as a new file would be, so a refusal here is no failure.
        [[maybe_unused]] int owned = fchown(fd, old.st_uid, old.st_gid);
        h.lockfd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    // The hidden file's own locks wait for an open that reaches it (dospendingcreate): no
    // other can, and a file just made has none to meet.
    h.sharing = sharing;
    const int conflict = h.lockfd >= 0 ? dosshare(h.lockfd, access, sharing) : 0;
    if (conflict != 0) {
        dirunlink(temp);
        dosreleasehandle(handle);
        dosfail(static_cast<uint16_t>(conflict));
        return -1;
    }
    lasterror = 0;
    return handle;
}

int dosappend(const char* path, int mode) {
    int handle = dosopen(path, mode);
    // Only a file that is not there is created: any other failure (a sharing
    // conflict, a failing disk) must not truncate the file.
    if (handle < 0) return lasterror == DOSERR_NOFILE ? doscreate(path, mode, 0) : -1;
    positionforappend(doshandleslot(handle).fd);
    return handle;
}
