#include "hostcfg/lookup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fileio/bfile.h"
#include "fileio/checked.h"
#include "hostcfg/defaults.h"
#include "hostcfg/readline.h"
#include "listing/findentry.h"
#include "listing/strings.h"
#include "platform/dos.h"

char foundpath[FOUNDPATH_SIZE];
bfile dlpaths;

namespace {

// Only a plain name is looked for: a wildcard in a listing's name or path would make the
// search answer with some other file, which the apply step would then act on. With
// `folders`, the first `dirlength` characters of foundpath are a directory resolved once.
bool lookfor(folderfinder* folders = nullptr, size_t dirlength = 0) {
    if (std::strpbrk(foundpath, "*?") != nullptr) return false;
    return (folders != nullptr ? folders->find(foundpath, dirlength) : findentry(foundpath)) != -1;
}

// The next directory of the open download path list, as it goes before a name: trailing
// blanks removed and a backslash added. False (and `dir` empty) at the end of the list.
bool nextdlpath(char (&dir)[FOUNDPATH_SIZE]) {
    return readdlpath(dir, DLPATH_SIZE, &dlpaths) == 0;
}

}  // namespace

int getdirrec(uint8_t conf, uint16_t dir, dirrec* rec) {
    std::memset(rec, 0, sizeof *rec);
    if (conf == OFFLINE_CONF) {
        copytext(rec->subdir, defrec.offlinedir);
        striptrailing(rec->subdir, ' ');
        addslash(rec->subdir);
        copytext(rec->descr, "OFF-LINE directory");
    } else if (!hostloaded || conf > highconf) {
        return -1;
    } else if (const confrec& c = conftab[conf]; dir == 0) {
        copytext(rec->subdir, c.privupdir);
        copytext(rec->path, c.privuplist);
        std::snprintf(rec->descr, sizeof rec->descr, "%s PRIVATE upload", c.name);
        rec->sort = c.privupsort;
    } else if (dir > dircounts[conf]) {
        copytext(rec->subdir, c.pubupdir);
        copytext(rec->path, c.pubuplist);
        std::snprintf(rec->descr, sizeof rec->descr, "%s upload", c.name);
        rec->sort = c.pubupsort;
    } else if (readdirrecord(c.dirlstpath, dir - 1u, rec) != 0) {
        return -1;
    }
    striptrailing(rec->path, ' ');
    striptrailing(rec->subdir, ' ');
    striptrailing(rec->descr, ' ');
    ramdiskpath(rec->path, sizeof rec->path);
    return 0;
}

void ramdiskpath(char* path, size_t size) {
    if (ramactive == 0) return;
    const char* orig = defrec.ramorigdir;
    // The whole directory must match, its backslash included: with only the typed
    // characters, C:\FILES would also take C:\FILES2\DIR1 and turn it into E:\\DIR1, a
    // file on the RAM disk that is the copy of another listing.
    const size_t skip = std::strlen(orig);
    if (std::strncmp(path, orig, skip) != 0) return;
    char work[RAMPATH_MAX + 1];
    std::snprintf(work, sizeof work, "%s%s", defrec.ramnewdir, path + skip);
    if (std::strlen(work) >= size) return;
    std::strcpy(path, work);
}

int findfile(char mode, const char* dir, const char* pathlist, const char* name) {
    std::snprintf(foundpath, sizeof foundpath, "%s", joinpath(dir, name).c_str());
    if (lookfor()) return 0;
    if (mode != 'A' || pathlist == nullptr || pathlist[0] == '\0') return 255;
    if (chkbopen(pathlist, OPEN_READ | SHARE_DENYNONE, &dlpaths) != 0) return 255;
    const int result = findinpaths(name);
    bclose(&dlpaths);
    return result;
}

int findinpaths(const char* name) {
    brewind(&dlpaths);
    for (;;) {
        if (!nextdlpath(foundpath)) return 255;
        std::strncat(foundpath, name, sizeof foundpath - std::strlen(foundpath) - 1);
        if (lookfor()) return 0;
    }
}

namespace {

// foundpath = dir followed directly by name, cut to the buffer: what the snprintf of
// findfile and the strncat of findinpaths make of it, for every name of a listing.
void setfoundpath(const std::string& dir, const char* name) {
    const size_t room = sizeof foundpath - 1;
    const size_t head = std::min(dir.size(), room);
    std::memcpy(foundpath, dir.data(), head);
    const size_t tail = strnlen(name, room - head);
    std::memcpy(foundpath + head, name, tail);
    foundpath[head + tail] = '\0';
}

}  // namespace

void namesearch::readpaths() {
    paths.clear();
    brewind(&dlpaths);
    char dir[FOUNDPATH_SIZE];
    while (nextdlpath(dir)) paths.emplace_back(dir);
}

int namesearch::findfile(const char* dir, const char* name) {
    const std::string prefix = joinpath(dir, "");
    setfoundpath(prefix, name);
    return lookfor(&folders, prefix.size()) ? 0 : 255;
}

int namesearch::findinpaths(const char* name) {
    for (const std::string& dir : paths) {
        setfoundpath(dir, name);
        if (lookfor(&folders, dir.size())) return 0;
    }
    foundpath[0] = '\0';  // where the reading of the list ended
    return 255;
}

int maxdir(uint8_t conf) {
    if (!hostloaded || conf > highconf) return -1;
    return dircounts[conf] + (conftab[conf].skipupload == 0 ? 1 : 0);
}
