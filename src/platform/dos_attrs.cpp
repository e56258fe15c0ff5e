#include "platform/dos_attrs.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/dos.h"

namespace {

// The program never changes its identity, so it is asked for once: a scan of thousands
// of files would otherwise ask once per file.
uid_t myuid() {
    static const uid_t me = geteuid();
    return me;
}

bool inmygroups(gid_t gid) {
    static const std::vector<gid_t> groups = [] {
        std::vector<gid_t> list(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
        if (!list.empty() && getgroups(static_cast<int>(list.size()), list.data()) < 0)
            list.clear();
        list.push_back(getegid());
        return list;
    }();
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

}  // namespace

// Decided from the mode bits and our identity rather than by asking the kernel per file:
// a directory search of thousands of files would otherwise cost a system call more for
// each. A read-only mount is not read-only here; writing then fails as on a write-
// protected disk.
bool dosreadonly(const std::string&, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) return true;
    const uid_t me = myuid();
    if (me == 0) return false;
    if (st.st_uid == me) return (st.st_mode & S_IWUSR) == 0;
    if (inmygroups(st.st_gid)) return (st.st_mode & S_IWGRP) == 0;
    return (st.st_mode & S_IWOTH) == 0;
}

uint8_t dosattrof(const std::string& hostpath, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return ATTR_DIRECTORY;
    if (S_ISREG(st.st_mode)) {
        return ATTR_ARCHIVE | (dosreadonly(hostpath, st) ? ATTR_READONLY : 0);
    }
    return ATTR_SYSTEM;
}
