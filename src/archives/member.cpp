#include "archives/member.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "archives/arcmember.h"
#include "archives/libmember.h"
#include "platform/dos.h"

namespace {

constexpr unsigned char ARC_MARKER = 0x1A;

// An ARC archive begins with a member header (or the end marker): 1Ah and a method 0-9.
bool arcsignature(int fd) {
    unsigned char head[2];
    return pread(fd, head, sizeof head, 0) == 2 && head[0] == ARC_MARKER && head[1] <= 9;
}

}  // namespace

int wantedname(const char* member, const std::vector<std::string>& names) {
    if (member == nullptr || std::strpbrk(member, "/\\") != nullptr) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (strcasecmp(member, names[i].c_str()) == 0) return static_cast<int>(i);
    return -1;
}

int readmember(const char* path, const std::vector<std::string>& names, size_t limit,
               std::string& out) {
    out.clear();
    std::string linuxpath;
    if (dostolinux(path, linuxpath) != 0) return -1;
    // Not blocking on a FIFO or device that stands where a file was expected.
    const int fd = open(linuxpath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    int found = -1;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (arcsignature(fd)) {
            close(fd);
            return arcreadmember(path, names, limit, out);
        }
        found = libreadmember(fd, names, limit, out);
    }
    close(fd);
    if (found < 0) out.clear();
    return found;
}
