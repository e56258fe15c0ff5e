// A board's download directories hold thousands of files and the program looks them up
// one by one, so each directory's case-insensitive index is kept for the whole run. The
// program's own creates, renames and deletes update it in place; reading the directory
// again after each of them made a run over L listings in one folder read L^2 entries.
//
// Changes by other programs are noticed through an inotify watch on each indexed
// directory: its events, read before every lookup, are applied to the index. Where no
// watch can be had (the limit of watches reached, or a network file system, whose changes
// made on other machines inotify never reports), the directory's modification time is the
// witness: the index holds while the time is the one its reading or the program's own
// last change left. File systems stamp changes with a coarse clock, so such a directory is
// only indexed once its time lies a few seconds back; a change by another program in the
// same tick as one of the program's own stays unseen until the directory changes again.
#include "platform/dos_dircache.h"

#include <dirent.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "platform/dos_nameindex.h"
#include "platform/dos_names.h"
#include "platform/dos_retired.h"
#include "platform/sysfault.h"

namespace {

constexpr time_t SETTLED_SECONDS = 3;
constexpr size_t MAXDIRS = 64;
constexpr uint32_t WATCHED = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                             IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t GONE = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;

// File systems where inotify sees only the changes made through this machine.
constexpr unsigned long REMOTE_FILESYSTEMS[] = {
    NFS_SUPER_MAGIC,  SMB_SUPER_MAGIC, CIFS_SUPER_MAGIC, SMB2_SUPER_MAGIC,
    FUSE_SUPER_MAGIC, V9FS_MAGIC,      CEPH_SUPER_MAGIC, AFS_SUPER_MAGIC,
};

struct dirindex {
    dev_t dev = 0;
    ino_t ino = 0;
    int watch = -1;    // inotify watch, or -1 when the modification time is the witness
    timespec mtime{};  // without a watch: the time the index agrees with
    uint64_t lastuse = 0;
    // Only names the program can see are held: no other name is ever looked up.
    dosnameindex names;
};

struct cachestate {
    std::unordered_map<std::string, dirindex> indexes;  // by Linux directory path
    // The name dosindexedname asked about last, and the directories asked about it since
    // the events were last read.
    std::string askedname;
    std::vector<std::string> askedin;
    std::unordered_multimap<int, std::string> watched;  // watch -> directories using it
    int notify = -1;
    bool watching = true;  // false once inotify itself cannot be had
    uint64_t uses = 0;
    long reads = 0;
};

cachestate cache;

bool sametime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

void addname(dirindex& index, const std::string& name) {
    if (dosvisiblename(name)) index.names.add(name, dosuppername(name));
}

void removename(dirindex& index, const std::string& name) {
    if (dosvisiblename(name)) index.names.remove(name, dosuppername(name));
}

// `upper` is the name upper-cased.
std::string lookup(dirindex& index, const std::string& name, const std::string& upper) {
    index.lastuse = ++cache.uses;
    return index.names.find(name, upper);
}

void dropwatch(const std::string& dir, int watch) {
    if (watch < 0) return;
    auto [first, last] = cache.watched.equal_range(watch);
    size_t users = 0;
    for (auto at = first; at != last;) {
        if (at->second == dir) {
            at = cache.watched.erase(at);
        } else {
            ++users;
            ++at;
        }
    }
    if (users == 0) inotify_rm_watch(cache.notify, watch);
}

void dropindex(std::unordered_map<std::string, dirindex>::iterator at) {
    dropwatch(at->first, at->second.watch);
    cache.indexes.erase(at);
}

void dropall() {
    while (!cache.indexes.empty()) dropindex(cache.indexes.begin());
}

void apply(const inotify_event& event, std::vector<std::string>& gone) {
    auto [first, last] = cache.watched.equal_range(event.wd);
    for (auto at = first; at != last; ++at) {
        auto index = cache.indexes.find(at->second);
        if (index == cache.indexes.end()) continue;
        if (event.mask & GONE) {
            gone.push_back(at->second);
        } else if (event.len > 0) {
            if (event.mask & (IN_CREATE | IN_MOVED_TO)) addname(index->second, event.name);
            if (event.mask & (IN_DELETE | IN_MOVED_FROM)) removename(index->second, event.name);
        }
    }
}

// What other programs (and the program itself) changed in the watched directories since
// the last call.
void drainevents() {
    if (cache.notify < 0) return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = read(cache.notify, buffer, sizeof buffer);
        if (got <= 0) return;
        std::vector<std::string> gone;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW) {
                dropall();
                gone.clear();
            } else {
                apply(*event, gone);
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        for (const std::string& dir : gone) {
            auto index = cache.indexes.find(dir);
            if (index != cache.indexes.end()) dropindex(index);
        }
        // A read that left room for the largest event found the queue empty after it.
        if (static_cast<size_t>(got) < sizeof buffer - (sizeof(inotify_event) + NAME_MAX + 1))
            return;
    }
}

bool remotefilesystem(const std::string& dir) {
    struct statfs fs {};
    if (statfs(dir.c_str(), &fs) != 0) return true;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return std::find(std::begin(REMOTE_FILESYSTEMS), std::end(REMOTE_FILESYSTEMS), type) !=
           std::end(REMOTE_FILESYSTEMS);
}

int addwatch(const std::string& dir) {
    if (!cache.watching || remotefilesystem(dir)) return -1;
    if (cache.notify < 0) cache.notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (cache.notify < 0) {
        cache.watching = false;
        return -1;
    }
    const int watch = inotify_add_watch(cache.notify, dir.c_str(), WATCHED);
    if (watch >= 0) cache.watched.emplace(watch, dir);
    return watch;
}

bool readentries(const std::string& dir, dirindex& index) {
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return false;
    ++cache.reads;
    while (const dirent* entry = readdir(listing)) addname(index, entry->d_name);
    closedir(listing);
    return true;
}

void evictoldest() {
    auto oldest = std::min_element(
        cache.indexes.begin(), cache.indexes.end(),
        [](const auto& a, const auto& b) { return a.second.lastuse < b.second.lastuse; });
    if (oldest != cache.indexes.end()) dropindex(oldest);
}

// A new index of `dir`; null when the directory cannot be read, or when it has no watch
// and changed too recently to be trusted by its time.
dirindex* newindex(const std::string& dir, const struct stat& st) {
    if (cache.indexes.size() >= MAXDIRS) evictoldest();
    // The watch comes first: what changes while the directory is read arrives as events.
    const int watch = addwatch(dir);
    if (watch < 0 && time(nullptr) - st.st_mtim.tv_sec < SETTLED_SECONDS) return nullptr;
    dirindex fresh;
    fresh.dev = st.st_dev;
    fresh.ino = st.st_ino;
    fresh.watch = watch;
    fresh.mtime = st.st_mtim;
    if (!readentries(dir, fresh)) {
        dropwatch(dir, watch);
        return nullptr;
    }
    return &(cache.indexes[dir] = std::move(fresh));
}

// The index of `dir` brought up to date, given the directory's stat; null when the
// directory is to be searched without one.
dirindex* currentindex(const std::string& dir, const struct stat& st) {
    drainevents();
    auto cached = cache.indexes.find(dir);
    if (cached != cache.indexes.end()) {
        const dirindex& index = cached->second;
        if (index.dev == st.st_dev && index.ino == st.st_ino &&
            (index.watch >= 0 || sametime(index.mtime, st.st_mtim))) {
            return &cached->second;
        }
        dropindex(cached);
    }
    return newindex(dir, st);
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
    ++cache.reads;
    std::string found;
    while (const dirent* entry = readdir(listing)) {
        if (sameignoringcase(entry->d_name, name) &&
            (found.empty() || std::strcmp(entry->d_name, found.c_str()) < 0))
            found = entry->d_name;
    }
    closedir(listing);
    return found;
}

std::string lookupin(const std::string& dir, const std::string& name, const struct stat& st) {
    if (!dosvisiblename(name)) return searchfor(dir, name);
    dirindex* index = currentindex(dir, st);
    return index != nullptr ? lookup(*index, name, dosuppername(name)) : searchfor(dir, name);
}

std::string parentof(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string leafof(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Before one of the program's own changes: an index witnessed by its directory's time
// that no longer agrees with it has missed a change of someone else's.
void beforechange(const std::string& dir) {
    auto cached = cache.indexes.find(dir);
    if (cached == cache.indexes.end() || cached->second.watch >= 0) return;
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0 || !sametime(st.st_mtim, cached->second.mtime))
        dropindex(cached);
}

// After it: the name added or removed, and the time the change left.
void afterchange(const std::string& path, bool added) {
    const int saved = errno;
    const std::string dir = parentof(path);
    auto cached = cache.indexes.find(dir);
    if (cached != cache.indexes.end()) {
        dirindex& index = cached->second;
        if (added)
            addname(index, leafof(path));
        else
            removename(index, leafof(path));
        struct stat st {};
        if (index.watch < 0) {
            if (stat(dir.c_str(), &st) == 0)
                index.mtime = st.st_mtim;
            else
                dropindex(cached);
        }
    }
    errno = saved;
}

}  // namespace

std::string dosfindname(const std::string& dir, const std::string& name) {
    struct stat st {};
    std::string exact = dir == "/" ? dir + name : dir + "/" + name;
    if (lstat(exact.c_str(), &st) == 0) return name;
    if (stat(dir.c_str(), &st) != 0) return "";
    return lookupin(dir, name, st);
}

std::string dosfindother(const std::string& dir, const std::string& name,
                         const struct stat& dirstat) {
    return lookupin(dir, name, dirstat);
}

bool dosdirectoryrechecked(const std::string& dir) {
    struct stat st {};
    const bool isdir = stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    auto cached = cache.indexes.find(dir);
    if (cached != cache.indexes.end() &&
        (!isdir || cached->second.dev != st.st_dev || cached->second.ino != st.st_ino))
        dropindex(cached);
    return isdir;
}

std::string dosindexedname(const std::string& dir, const std::string& name) {
    // One reading of the events serves a name asked about in several directories in turn
    // (the existence check tries each download path): every directory is still asked
    // after every change made before the name's first lookup. Asking a directory again
    // reads them again.
    if (name != cache.askedname ||
        std::find(cache.askedin.begin(), cache.askedin.end(), dir) != cache.askedin.end()) {
        drainevents();
        cache.askedname = name;
        cache.askedin.clear();
    }
    cache.askedin.push_back(dir);
    auto cached = cache.indexes.find(dir);
    if (cached != cache.indexes.end() && cached->second.watch >= 0)
        return lookup(cached->second, name, name);
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return "";
    return lookupin(dir, name, st);
}

int dirunlink(const std::string& path) {
    beforechange(parentof(path));
    const int result = unlink(path.c_str());
    if (result == 0) afterchange(path, false);
    return result;
}

int dirrename(const std::string& from, const std::string& to) {
    beforechange(parentof(from));
    beforechange(parentof(to));
    // A new name can need a directory block, which the held old files may be holding.
    const int result = withheldspace([&] { return sysrename(from.c_str(), to.c_str()); });
    if (result == 0) {
        afterchange(from, false);
        afterchange(to, true);
    }
    return result;
}

int dirmkdir(const std::string& path) {
    beforechange(parentof(path));
    const int result = withheldspace([&] { return sysmkdir(path.c_str(), 0777); });
    if (result == 0) afterchange(path, true);
    return result;
}

int dirmktemp(std::string& pattern, int flags) {
    beforechange(parentof(pattern));
    const int fd = sysmkostemp(pattern.data(), flags);
    if (fd >= 0) afterchange(pattern, true);
    return fd;
}

void dosdircachereset(bool watch) {
    dropall();
    if (cache.notify >= 0) close(cache.notify);
    cache.notify = -1;
    cache.watching = watch;
    cache.reads = 0;
    cache.askedname.clear();
    cache.askedin.clear();
}

long dosdirreads() {
    return cache.reads;
}
