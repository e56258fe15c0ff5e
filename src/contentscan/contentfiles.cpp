/*
 * Turns a list of DOS directories into a flat list of regular files, each tied to its directory by
 * index, and a second list of files that have no DOS name or share one. walkdirectories translates
 * and checks each directory and hands the new ones to walkdirectory, which sorts the entries by
 * DOS name and settles names with several spellings. dospathof and linuxpathof rebuild full paths
 * from the directory index and the stored name, so they need the same walk the file came from.
 */
#include "contentscan/contentfiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "listing/strings.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

namespace {

// A regular file of a directory under an 8.3 name, as its search sees it.
struct spelling {
    std::string dosname;
    std::string name;
    uint64_t size, dev, ino;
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

// Of several spellings of one DOS name (a run of `spellings`), the one the program
// reaches by that name.
const spelling* shownspelling(const std::string& dosdir, const spelling* first,
                              const spelling* last) {
    std::string linuxpath;
    if (dostolinux(joinpath(dosdir.c_str(), first->dosname.c_str()).c_str(), linuxpath) != 0)
        return nullptr;
    // Only the last component is compared, since the entries carry bare names. Without a slash
    // rfind gives npos, and npos + 1 is 0, so the whole string is taken.
    const std::string leaf = linuxpath.substr(linuxpath.rfind('/') + 1);
    for (const spelling* s = first; s != last; ++s)
        if (s->name == leaf) return s;
    return nullptr;
}

void addfile(uint32_t dir, const spelling& s, contentwalk& out) {
    contentfile file{};
    file.size = s.size;
    file.dev = s.dev;
    file.ino = s.ino;
    file.dir = dir;
    // Twelve characters and the terminating zero fit, which is what an 8.3 name needs: 8, the dot
    // and 3.
    std::snprintf(file.name, sizeof file.name, "%s", s.name.c_str());
    out.files.push_back(file);
}

void walkdirectory(uint32_t dir, contentwalk& out) {
    const std::string& linuxdir = out.linuxdirs[dir];
    DIR* listing = opendir(linuxdir.c_str());
    if (listing == nullptr) return;
    const int dirfd = ::dirfd(listing);
    std::vector<spelling> visible;
    std::vector<unseenfile> unseen;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Flag 0 follows symbolic links, so a link to a file counts with its target's size and
        // inode, and a dangling link is skipped.
        if (fstatat(dirfd, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        const uint64_t size = static_cast<uint64_t>(st.st_size);
        if (dosvisiblename(name))
            visible.push_back({dosuppername(name), name, size, static_cast<uint64_t>(st.st_dev),
                               static_cast<uint64_t>(st.st_ino)});
        else
            unseen.push_back({childpath(linuxdir, name), size, ""});
    }
    closedir(listing);
    std::sort(visible.begin(), visible.end(), [](const spelling& a, const spelling& b) {
        return a.dosname != b.dosname ? a.dosname < b.dosname : a.name < b.name;
    });
    for (size_t from = 0, to = 0; from < visible.size(); from = to) {
        for (to = from + 1; to < visible.size() && visible[to].dosname == visible[from].dosname;)
            ++to;
        if (to - from == 1) {
            addfile(dir, visible[from], out);
            continue;
        }
        // Every spelling of a shared name is reported as unseen, the reachable one too; only that
        // one also becomes a file of the walk.
        for (size_t k = from; k < to; ++k)
            unseen.push_back(
                {childpath(linuxdir, visible[k].name), visible[k].size, visible[k].dosname});
        // The end is written as data() + to because `to` may equal the size, where visible[to]
        // would be out of range.
        if (const spelling* shown =
                shownspelling(out.dosdirs[dir], &visible[from], visible.data() + to))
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
        // A directory met again under another DOS path keeps an empty linuxdirs entry, and its
        // files are not added twice.
        if (!walked.insert({st.st_dev, st.st_ino}).second) continue;
        // Must be set before the call below, which takes the directory to open from here.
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
