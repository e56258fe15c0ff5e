#include "platform/dos_tempfiles.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

constexpr char PREFIX[] = ".tlvnew.";
constexpr size_t PREFIX_LEN = sizeof PREFIX - 1;

// The writer's pid in a hidden file's name, or 0 when the name is not one of ours.
pid_t ownerof(const char* name) {
    if (std::strncmp(name, PREFIX, PREFIX_LEN) != 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(name + PREFIX_LEN, &end, 10);
    if (end == name + PREFIX_LEN || *end != '.' || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

// Only a process that no longer exists is gone: one we may not signal is still alive.
bool ownergone(pid_t pid) {
    return pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string temppattern(const std::string& dir) {
    return dir + "/" + PREFIX + std::to_string(getpid()) + ".XXXXXX";
}

void sweepdeadtemps(const std::string& dir) {
    static std::set<std::string> swept;
    if (!swept.insert(dir).second) return;
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        const pid_t owner = ownerof(entry->d_name);
        if (owner != 0 && ownergone(owner)) unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}
