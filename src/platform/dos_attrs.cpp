#include "platform/dos_attrs.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/dos.h"

bool dosreadonly(const std::string& hostpath, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) return true;
    return faccessat(AT_FDCWD, hostpath.c_str(), W_OK, AT_EACCESS) != 0;
}

uint8_t dosattrof(const std::string& hostpath, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return ATTR_DIRECTORY;
    if (S_ISREG(st.st_mode)) {
        return ATTR_ARCHIVE | (dosreadonly(hostpath, st) ? ATTR_READONLY : 0);
    }
    return ATTR_SYSTEM;
}
