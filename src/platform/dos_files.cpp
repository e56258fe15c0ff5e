#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos.h"
#include "platform/dos_attrs.h"
#include "platform/dos_dircache.h"
#include "platform/dos_errors.h"
#include "platform/dos_handles.h"
#include "platform/dos_paths.h"

namespace {

// Resolve or record the failure; false when the path could not be resolved.
bool resolved(const char* path, pathkind kind, dospath& where) {
    int code = dosresolve(path, kind, where);
    if (code != 0) dosfail(static_cast<uint16_t>(code));
    return code == 0;
}

int failwith(uint16_t code) {
    dosfail(code);
    return -1;
}

int renameto(const char* from, const char* to, bool replace) {
    dospath source, dest;
    if (!resolved(from, pathkind::file, source) || !resolved(to, pathkind::file, dest)) return -1;
    if (!source.exists) return failwith(DOSERR_NOFILE);
    if (source.drive != dest.drive) return failwith(DOSERR_DEVICE);
    if (dest.exists) {
        struct stat st = dest.st;  // resolving the name may have taken it
        if (!replace || (!dest.stated && stat(dest.hostpath.c_str(), &st) != 0) ||
            S_ISDIR(st.st_mode) || dosreadonly(dest.hostpath, st))
            return failwith(DOSERR_ACCESS);
    }
    if (dirrename(source.hostpath, dest.hostpath) != 0) {
        return failwith(errno == EINVAL ? DOSERR_ACCESS : doscodeof(errno, diskdir::writing));
    }
    return 0;
}

}  // namespace

int dosdelete(const char* path) {
    dospath where;
    if (!resolved(path, pathkind::file, where)) return -1;
    // A file still being created counts as there; its close must not bring it back.
    if (!where.exists) return dosdroppending(where.hostpath) ? 0 : failwith(DOSERR_NOFILE);
    struct stat st {};
    if (lstat(where.hostpath.c_str(), &st) != 0) return dosfailerrno(errno, diskdir::writing);
    // A link is judged by what it points at; a dangling one can simply go.
    struct stat target {};
    bool dangling = S_ISLNK(st.st_mode) && stat(where.hostpath.c_str(), &target) != 0;
    if (!S_ISLNK(st.st_mode)) target = st;
    if (!dangling && (S_ISDIR(target.st_mode) || dosreadonly(where.hostpath, target))) {
        return failwith(DOSERR_ACCESS);
    }
    if (dirunlink(where.hostpath) != 0) return dosfailerrno(errno, diskdir::writing);
    dosdroppending(where.hostpath);
    return 0;
}

int dosrename(const char* from, const char* to) {
    return renameto(from, to, false);
}

int dosreplace(const char* from, const char* to) {
    return renameto(from, to, true);
}

int dosmkdir(const char* path) {
    dospath where;
    if (!resolved(path, pathkind::directory, where)) return -1;
    if (where.exists || where.parts.empty()) return failwith(DOSERR_ACCESS);
    if (dirmkdir(where.hostpath) != 0) return dosfailerrno(errno, diskdir::writing);
    return 0;
}

int dosgetattr(const char* path, uint8_t* attr) {
    dospath where;
    if (!resolved(path, pathkind::any, where)) return -1;
    if (!where.exists) return failwith(DOSERR_NOFILE);
    struct stat st = where.st;  // resolving the path may have taken it already
    if (!where.stated && stat(where.hostpath.c_str(), &st) != 0)
        return dosfailerrno(errno, diskdir::reading);
    if (attr != nullptr) *attr = dosattrof(where.hostpath, st);
    return 0;
}
