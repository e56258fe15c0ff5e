/*
 * Tells whether a path is itself a symbolic link, and resolves a path to its canonical form,
 * accepted only on a mapped drive.
 */
#include "platform/dos_links.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/dos_drives.h"

bool dosislink(const std::string& hostpath) {
    struct stat st {};
    return lstat(hostpath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string doslinkondrive(const std::string& hostpath) {
    char real[PATH_MAX];
    if (realpath(hostpath.c_str(), real) == nullptr || !dosondrive(real)) return "";
    return real;
}
