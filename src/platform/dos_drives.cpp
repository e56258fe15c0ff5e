/*
 * Maps DOS drive letters to Linux directories taken from the environment, and keeps a current
 * directory for each drive plus one current drive. dosinit has to succeed first: it fills the
 * table and finds the drive that holds the process's working directory; the later calls read and
 * change that shared table. Directories are held as lists of components in Linux spelling and
 * turned into Linux or DOS text when needed. Changing the current drive or its directory also
 * moves the process's own working directory.
 */
#include "platform/dos_drives.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos_dircache.h"
#include "platform/dos_errors.h"
#include "platform/dos_names.h"
#include "platform/dos_paths.h"

namespace {

dosdrive drives[DOS_DRIVES];
int current = 2;  // C:

// realpath resolves links and dots, so two results can be compared as plain text. It fails for a
// path that does not exist; the result is then empty.
std::string canonical(const char* path) {
    char resolved[PATH_MAX];
    if (realpath(path, resolved) == nullptr) return "";
    return resolved;
}

// The components of `path` below `root` when root is a directory above it (or it).
bool below(const std::string& root, const std::string& path, std::vector<std::string>& parts) {
    std::string rest;
    // This root already ends in the separator, so the last case, which looks for a slash just
    // after the root, would refuse "/home".
    if (root == "/") {
        rest = path.substr(1);
    } else if (path == root) {
        rest.clear();
    } else if (path.compare(0, root.size(), root) == 0 && path[root.size()] == '/') {
        // The slash test keeps root /srv/c from claiming /srv/cd. For /srv/c/bin/x the rest is
        // "bin/x", split below into bin and x.
        rest = path.substr(root.size() + 1);
    } else {
        return false;
    }
    parts.clear();
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        parts.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

void mapdrives() {
    bool any = false;
    for (int d = 0; d < DOS_DRIVES; ++d) {
        std::string name = std::string("TLVDRIVE_") + static_cast<char>('A' + d);
        const char* value = std::getenv(name.c_str());
        drives[d] = dosdrive{};
        if (value == nullptr) continue;
        // Set even for an empty or unresolvable value: the fallback of C: on the whole file system
        // applies only when no variable is set at all.
        any = true;
        if (*value == '\0') continue;
        std::string root = canonical(value);
        if (!root.empty()) {
            drives[d].mapped = true;
            drives[d].root = root;
        }
    }
    if (!any) {
        drives[2].mapped = true;
        drives[2].root.assign(1, '/');
    }
}

// Keep the process's working directory on the current drive's current directory, so
// that Linux paths handed to other programs mean what the DOS paths meant.
void followcurrent() {
    // A failed chdir is only noted as the extended error: the table keeps its new values and the
    // caller still returns 0.
    const dosdrive& d = drives[current];
    if (chdir(doslinuxjoin(d.root, d.cwd).c_str()) != 0)
        dosnote(doscodeof(errno, diskdir::reading));
}

}  // namespace

bool dosondrive(const std::string& path) {
    std::vector<std::string> parts;
    for (const dosdrive& d : drives)
        if (d.mapped && below(d.root, path, parts)) return true;
    return false;
}

dosdrive& dosdriveat(int drive) {
    return drives[drive];
}

int doscurrentdrive() {
    return current;
}

bool dosdrivemapped(int drive) {
    return drive >= 0 && drive < DOS_DRIVES && drives[drive].mapped;
}

// 3 gives 2, the index of C:. The result is not range-checked (-1 gives -2), so it must pass
// dosdrivemapped before it indexes the table.
int dosdriveindex(int drive) {
    return drive == 0 ? current : drive - 1;
}

// Root "/" with bin gives "/bin", without a doubled slash, and no parts give the root unchanged.
// The root must not be empty, because back() reads its last character.
std::string doslinuxjoin(const std::string& root, const std::vector<std::string>& parts) {
    std::string out = root;
    for (const std::string& part : parts) {
        if (out.back() != '/') out += '/';
        out += part;
    }
    return out;
}

// There is no leading backslash, so a drive's root gives an empty text.
std::string dosdirtext(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += '\\';
        out += dosuppername(part);
    }
    return out;
}

int dosinit(std::string& why) {
    mapdrives();
    std::string here = canonical(".");
    if (here.empty()) {
        why = std::string("Cannot read the working directory: ") + std::strerror(errno);
        return -1;
    }
    int best = -1;
    std::vector<std::string> bestparts;
    for (int d = 0; d < DOS_DRIVES; ++d) {
        std::vector<std::string> parts;
        if (!drives[d].mapped || !below(drives[d].root, here, parts)) continue;
        // The deepest root wins: with C: on / and D: on /srv, the directory /srv/data belongs to
        // D:. The strict comparison leaves two equal roots to the lower letter.
        if (best < 0 || drives[d].root.size() > drives[best].root.size()) {
            best = d;
            bestparts = parts;
        }
    }
    if (best < 0) {
        why = "The working directory " + here +
              " is on no drive: set TLVDRIVE_C (or another TLVDRIVE_x) to it or to a directory "
              "above it";
        return -1;
    }
    std::string drivename = std::string(1, static_cast<char>('A' + best)) + ":";
    for (const std::string& part : bestparts) {
        if (!dosvisiblename(part)) {
            why = "The working directory " + here + " has no DOS name on drive " + drivename +
                  " (\"" + part + "\" is not an 8.3 name): set TLVDRIVE_" + drivename[0] +
                  " to it or to a directory above it";
            return -1;
        }
    }
    // A length equal to DOS_MAXDIR is refused too, because dosgetcwd writes at most that many
    // bytes including the closing zero.
    if (dosdirtext(bestparts).size() >= DOS_MAXDIR) {
        why = "The working directory " + here + " is too deep for DOS on drive " + drivename +
              ": set TLVDRIVE_" + drivename[0] + " to it or to a directory above it";
        return -1;
    }
    drives[best].cwd = bestparts;
    current = best;
    return 0;
}

// Returns the DOS code without recording it, and writes dospath only on success. A null or
// unresolvable path leaves `where` empty, which skips the search and ends in DOSERR_NOPATH.
int dosfromlinux(const char* linuxpath, std::string& dospath) {
    std::string where = linuxpath != nullptr ? canonical(linuxpath) : "";
    int best = -1;
    std::vector<std::string> bestparts;
    for (int d = 0; d < DOS_DRIVES && !where.empty(); ++d) {
        std::vector<std::string> parts;
        if (!drives[d].mapped || !below(drives[d].root, where, parts)) continue;
        if (best < 0 || drives[d].root.size() > drives[best].root.size()) {
            best = d;
            bestparts = parts;
        }
    }
    if (best < 0) return DOSERR_NOPATH;
    // Each component must be the entry its DOS name resolves to: beside "Bin", the DOS
    // name of "bin" would reach "Bin".
    std::string dir = drives[best].root;
    for (const std::string& part : bestparts) {
        if (!dosvisiblename(part) || dosfindname(dir, dosuppername(part)) != part)
            return DOSERR_NOPATH;
        dir = doslinuxjoin(dir, {part});
    }
    // With C: on /srv/c, /srv/c/bin/x.txt becomes C:\BIN\X.TXT, and /srv/c itself becomes C:\.
    dospath = std::string(1, static_cast<char>('A' + best)) + ":\\" + dosdirtext(bestparts);
    return 0;
}

int dosgetdrive() {
    return current;
}

int dossetdrive(int drive) {
    if (!dosdrivemapped(drive)) {
        dosfail(DOSERR_DRIVE);
        return -1;
    }
    current = drive;
    followcurrent();
    return 0;
}

bool dosdrivevalid(int drive) {
    return dosdrivemapped(drive);
}

// buf needs room for DOS_MAXDIR bytes.
int dosgetcwd(int drive, char* buf) {
    int d = dosdriveindex(drive);
    if (!dosdrivemapped(d)) {
        dosfail(DOSERR_DRIVE);
        return -1;
    }
    if (buf == nullptr) {
        dosfail(DOSERR_BLOCK);
        return -1;
    }
    std::string text = dosdirtext(drives[d].cwd);
    std::snprintf(buf, DOS_MAXDIR, "%s", text.c_str());
    return 0;
}

int doschdir(const char* path) {
    dospath where;
    int code = dosresolve(path, pathkind::directory, where);
    if (code == 0 && !(where.exists && dosisdirectory(where.hostpath))) code = DOSERR_NOPATH;
    if (code != 0) {
        dosfail(static_cast<uint16_t>(code));
        return -1;
    }
    // Changing the directory of D: while C: is current updates only the table; the process moves
    // there when dossetdrive selects D:.
    drives[where.drive].cwd = where.parts;
    if (where.drive == current) followcurrent();
    return 0;
}
