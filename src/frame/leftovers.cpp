#include "frame/leftovers.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fileio/bfile.h"
#include "frame/boardlock.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "hostcfg/lookup.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "platform/dos.h"
#include "platform/dos_tempfiles.h"

namespace {

// The Linux folders to look in, each once.
class folders {
  public:
    // A directory path ("C:\DL\ONE\", or without its final backslash).
    void directory(const char* dospath) {
        char dir[DOS_MAXPATH];
        copytext(dir, dospath);
        striptrailing(dir, ' ');
        if (dir[0] == '\0') return;
        addslash(dir);
        add(dir);
    }

    // The folder that holds a file.
    void fileat(const char* dospath) {
        char dir[DOS_MAXPATH];
        copytext(dir, dospath);
        striptrailing(dir, ' ');
        char* end = std::strrchr(dir, '\\');
        if (end == nullptr) end = std::strchr(dir, ':');
        if (end == nullptr) return;  // the current directory, the host's
        end[1] = '\0';
        add(dir);
    }

    const std::set<std::string>& all() const { return linuxdirs; }

  private:
    // Many DIRs name one folder: each spelling is resolved once.
    void add(const char* dospath) {
        if (!dosdirs.insert(dospath).second) return;
        std::string hostpath;
        if (dostolinux(dospath, hostpath) == 0) linuxdirs.insert(hostpath);
    }

    std::set<std::string> dosdirs;
    std::set<std::string> linuxdirs;
};

void dlpathlines(const char* pathlist, folders& found) {
    if (pathlist[0] == '\0') return;
    bfile list{};
    if (bopen(pathlist, OPEN_READ | SHARE_DENYNONE, &list) != 0) return;
    char line[DOS_MAXPATH];
    while (bgets(line, sizeof line, &list) == 0) found.directory(line);
    bclose(&list);
}

void conferencefolders(const confrec& conf, int count, folders& found) {
    found.fileat(conf.dirlstpath);
    found.fileat(conf.pubuplist);
    found.fileat(conf.privuplist);
    found.directory(conf.pubupdir);
    found.directory(conf.privupdir);
    dlpathlines(conf.dlpathfile, found);
    if (count <= 0) return;
    std::vector<dirrec> records(static_cast<size_t>(count));
    readdirlst(records.data(), count, conf.dirlstpath);
    for (const dirrec& rec : records) {
        found.fileat(rec.path);
        found.directory(rec.subdir);
    }
}

// The working directory, where the host's files and the swap files are.
std::string hostdirectory() {
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
}

}  // namespace

void sweepleftovers() {
    // No other run works in the host's directory while the lock is held: swap files there
    // are a dead run's.
    if (boardlocked()) {
        dosdelete(VIRTDISK_NAME);
        dosdelete(VIRTDLTE_NAME);
    }
    folders found;
    found.directory(defrec.backupdir);
    found.directory(defrec.offlinedir);
    if (hostloaded) {
        for (int conf = 0; conf <= highconf; ++conf)
            conferencefolders(conftab[conf], dircounts[conf], found);
    }
    sweepdeadtemps(hostdirectory());
    for (const std::string& dir : found.all()) sweepdeadtemps(dir);
}
