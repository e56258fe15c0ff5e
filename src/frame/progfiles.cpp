#include "frame/progfiles.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos.h"

char cnfpath[PROGPATH_SIZE] = "";

namespace {

constexpr size_t CANDIDATE_SIZE = 80;

// An ordinary file (normal or archive attribute) of exactly this name exists.
bool ordinaryfile(const char* name) {
    findarea area{};
    return dosfindfirst(name, 0, &area) == 0;
}

bool endsinseparator(const std::string& dir) {
    return !dir.empty() && (dir.back() == '\\' || dir.back() == '/');
}

}  // namespace

void findonpath(char* name) {
    if (ordinaryfile(name)) return;
    const char* path = dosgetenv("PATH");
    // A Linux PATH is routinely longer than DOS's 127 characters; all of it is searched.
    std::string dirs = path != nullptr ? path : "";
    const size_t namelen = std::strlen(name);
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos) colon = dirs.size();
        const std::string dir = dirs.substr(start, colon - start);
        start = colon + 1;
        if (dir.empty()) continue;
        // PATH holds Linux directories: each is tried under its DOS name, and one that no
        // mapped drive holds cannot contain the program's files.
        std::string candidate;
        if (dir.front() == '/' && dosfromlinux(dir.c_str(), candidate) != 0) continue;
        if (dir.front() != '/') candidate = dir;
        if (!endsinseparator(candidate)) candidate += '\\';
        candidate.append(name, namelen);
        // A candidate that the work buffer or the result cannot hold is not tried.
        if (candidate.size() >= CANDIDATE_SIZE || candidate.size() >= PROGPATH_SIZE) continue;
        if (ordinaryfile(candidate.c_str())) {
            std::memcpy(name, candidate.c_str(), candidate.size() + 1);
            return;
        }
    }
    name[0] = '\0';
}

void sysfile(char* out, const char* base, const char* ext) {
    char work[PROGPATH_SIZE];
    std::snprintf(work, sizeof work, "%s%s", base, ext);
    std::memcpy(out, work, sizeof work);
    findonpath(work);
    if (work[0] != '\0') std::memcpy(out, work, sizeof work);
}
