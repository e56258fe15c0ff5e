#include "contentscan/contentfiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "listing/strings.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

namespace {

struct spelling {
    std::string name;
    struct stat st;
};

std::string childpath(const std::string& dir, const std::string& name) {
    return dir == "/" ? dir + name : dir + "/" + name;
}

// The Linux directory a scanned DOS path names; a final backslash other than the
// root's is no part of the name.
std::string linuxdirof(std::string dospath) {
    if (dospath.size() > 1 && dospath.back() == '\\' && dospath[dospath.size() - 2] != ':')
        dospath.pop_back();
    std::string linuxpath;
    return dostolinux(dospath.c_str(), linuxpath) == 0 ? linuxpath : "";
}

// Of several spellings of one DOS name, the one the program reaches by that name.
const spelling* shownspelling(const std::string& dosdir, const std::string& dosname,
                              const std::vector<spelling>& spellings) {
    std::string linuxpath;
    if (dostolinux(joinpath(dosdir.c_str(), dosname.c_str()).c_str(), linuxpath) != 0)
        return nullptr;
    const std::string leaf = linuxpath.substr(linuxpath.rfind('/') + 1);
    for (const spelling& s : spellings)
        if (s.name == leaf) return &s;
    return nullptr;
}

void addfile(uint32_t dir, const spelling& s, contentwalk& out) {
    contentfile file{};
    file.size = static_cast<uint64_t>(s.st.st_size);
    file.dev = static_cast<uint64_t>(s.st.st_dev);
    file.ino = static_cast<uint64_t>(s.st.st_ino);
    file.dir = dir;
    std::snprintf(file.name, sizeof file.name, "%s", s.name.c_str());
    out.files.push_back(file);
}

void walkdirectory(uint32_t dir, contentwalk& out) {
    const std::string& linuxdir = out.linuxdirs[dir];
    DIR* listing = opendir(linuxdir.c_str());
    if (listing == nullptr) return;
    const int dirfd = ::dirfd(listing);
    std::map<std::string, std::vector<spelling>> bydosname;  // in DOS name order
    std::vector<unseenfile> unseen;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (fstatat(dirfd, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        if (dosvisiblename(name))
            bydosname[dosuppername(name)].push_back({name, st});
        else
            unseen.push_back({childpath(linuxdir, name), static_cast<uint64_t>(st.st_size), ""});
    }
    closedir(listing);
    for (auto& [dosname, spellings] : bydosname) {
        if (spellings.size() == 1) {
            addfile(dir, spellings.front(), out);
            continue;
        }
        for (const spelling& s : spellings)
            unseen.push_back(
                {childpath(linuxdir, s.name), static_cast<uint64_t>(s.st.st_size), dosname});
        if (const spelling* shown = shownspelling(out.dosdirs[dir], dosname, spellings))
            addfile(dir, *shown, out);
    }
    std::sort(unseen.begin(), unseen.end(),
              [](const unseenfile& a, const unseenfile& b) { return a.linuxpath < b.linuxpath; });
    for (unseenfile& u : unseen) out.unseen.push_back(std::move(u));
}

}  // namespace

void walkdirectories(const std::vector<std::string>& dosdirs, contentwalk& out) {
    out = contentwalk{};
    out.dosdirs = dosdirs;
    out.linuxdirs.resize(dosdirs.size());
    std::set<std::pair<dev_t, ino_t>> walked;
    for (uint32_t dir = 0; dir < dosdirs.size(); ++dir) {
        const std::string linuxdir = linuxdirof(dosdirs[dir]);
        struct stat st {};
        if (linuxdir.empty() || stat(linuxdir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        if (!walked.insert({st.st_dev, st.st_ino}).second) continue;
        out.linuxdirs[dir] = linuxdir;
        walkdirectory(dir, out);
    }
}

std::string dospathof(const contentwalk& walk, const contentfile& file) {
    return joinpath(walk.dosdirs[file.dir].c_str(), dosuppername(file.name).c_str());
}

std::string linuxpathof(const contentwalk& walk, const contentfile& file) {
    return childpath(walk.linuxdirs[file.dir], file.name);
}
