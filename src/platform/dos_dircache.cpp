// A board's download directories hold thousands of files and the program looks them up
// one by one, so the case-insensitive index of a directory is kept while the directory
// stays unchanged. A directory is only indexed once its modification time lies a few
// seconds back: file systems stamp changes with a coarse clock, and a change in the
// same tick as the indexing would otherwise go unnoticed.
#include "platform/dos_dircache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <unordered_map>

#include "platform/dos_names.h"

namespace {

constexpr time_t SETTLED_SECONDS = 3;
constexpr size_t MAXDIRS = 64;

struct dirindex {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    std::unordered_map<std::string, std::string> byupper;  // upper-cased -> first spelling
};

std::unordered_map<std::string, dirindex> indexes;

bool sametime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

void offer(std::unordered_map<std::string, std::string>& byupper, const char* name) {
    auto [at, added] = byupper.try_emplace(dosuppername(name), name);
    if (!added && std::strcmp(name, at->second.c_str()) < 0) at->second = name;
}

bool readindex(const std::string& dir, dirindex& out) {
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return false;
    while (const dirent* entry = readdir(listing)) offer(out.byupper, entry->d_name);
    closedir(listing);
    return true;
}

std::string lookup(const dirindex& index, const std::string& name) {
    auto at = index.byupper.find(dosuppername(name));
    return at == index.byupper.end() ? "" : at->second;
}

bool sameignoringcase(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] != '\0' && i < b.size(); ++i)
        if (dosupperchar(a[i]) != dosupperchar(b[i])) return false;
    return a[i] == '\0' && i == b.size();
}

// The lookup of one name in a directory that is not indexed: the entries are compared as
// they are read, without building an index that would be thrown away.
std::string searchfor(const std::string& dir, const std::string& name) {
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return "";
    std::string found;
    while (const dirent* entry = readdir(listing)) {
        if (sameignoringcase(entry->d_name, name) &&
            (found.empty() || std::strcmp(entry->d_name, found.c_str()) < 0))
            found = entry->d_name;
    }
    closedir(listing);
    return found;
}

}  // namespace

std::string dosfindname(const std::string& dir, const std::string& name) {
    struct stat st {};
    std::string exact = dir == "/" ? dir + name : dir + "/" + name;
    if (lstat(exact.c_str(), &st) == 0) return name;
    if (stat(dir.c_str(), &st) != 0) return "";

    auto cached = indexes.find(dir);
    if (cached != indexes.end() && cached->second.dev == st.st_dev &&
        cached->second.ino == st.st_ino && sametime(cached->second.mtime, st.st_mtim)) {
        return lookup(cached->second, name);
    }
    if (time(nullptr) - st.st_mtim.tv_sec < SETTLED_SECONDS) {
        if (cached != indexes.end()) indexes.erase(cached);
        return searchfor(dir, name);
    }
    dirindex fresh;
    fresh.dev = st.st_dev;
    fresh.ino = st.st_ino;
    fresh.mtime = st.st_mtim;
    if (!readindex(dir, fresh)) return "";
    std::string found = lookup(fresh, name);
    if (indexes.size() >= MAXDIRS) indexes.clear();
    indexes[dir] = std::move(fresh);
    return found;
}
