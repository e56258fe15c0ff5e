#include "platform/dos_paths.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/dos.h"
#include "platform/dos_dircache.h"
#include "platform/dos_drives.h"
#include "platform/dos_errors.h"
#include "platform/dos_links.h"
#include "platform/dos_names.h"

namespace {

bool separator(char ch) {
    return ch == '\\' || ch == '/';
}

std::string childof(const std::string& dir, const std::string& name) {
    return dir == "/" ? dir + name : dir + "/" + name;
}

// Split the text after the drive into components. False for an empty component in the
// middle ("A\\B"); a trailing separator is reported, not kept.
bool splitcomponents(const std::string& text, std::vector<std::string>& out, bool& trailing) {
    size_t start = (!text.empty() && separator(text[0])) ? 1 : 0;
    trailing = false;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && !separator(text[end])) ++end;
        if (end == start) return false;
        out.push_back(text.substr(start, end - start));
        if (end == text.size()) return true;
        start = end + 1;
        trailing = start == text.size();
    }
    return true;
}

// Apply one directory component to the directory so far; false when the path is not found.
bool descend(const std::string& root, std::vector<std::string>& parts, std::string component) {
    if (component == ".") return true;
    if (component == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
        return true;
    }
    if (!dosnormcomponent(component, false)) return false;
    std::string dir = doslinuxjoin(root, parts);
    std::string actual = dosfindname(dir, component);
    if (actual.empty() || !dosisdirectory(childof(dir, actual))) return false;
    parts.push_back(actual);
    return true;
}

// The directory components as DOS names appended to `parts`; false for a "." or ".."
// (which the walk takes textually) or a component that is no DOS name.
bool plainnames(const std::vector<std::string>& components, std::vector<std::string>& parts) {
    for (std::string component : components) {
        if (component == "." || component == ".." || !dosnormcomponent(component, false))
            return false;
        parts.push_back(std::move(component));
    }
    return true;
}

// What trying the exact spelling found out about a name that is not there as written:
// the directory's stat, so that the case-insensitive lookup needs no second look.
struct exactmiss {
    bool absent = false;
    struct stat dir {};
};

// A path whose components are all spelled on disk as written needs no walk: an exact name
// is always taken first, so one lstat of the whole path (of its directory part when the
// final name is not there) gives the walk's result. False when the walk is needed.
bool exactpath(const std::string& root, const std::vector<std::string>& components,
               const std::string& last, bool lookup, dospath& out, exactmiss& miss) {
    std::vector<std::string> parts = out.parts;
    if (!plainnames(components, parts)) return false;
    std::string name = last;
    const std::string parent = doslinuxjoin(root, parts);
    bool tried = false;
    if (lookup && dosnormcomponent(name, false)) {
        const std::string whole = childof(parent, name);
        struct stat st {};
        tried = true;
        if (lstat(whole.c_str(), &st) == 0) {
            const bool link = S_ISLNK(st.st_mode);
            // A link that leads nowhere is left to the walk, which finds it by name.
            if (link && stat(whole.c_str(), &st) != 0) return false;
            out.parts = std::move(parts);
            out.parent = parent;
            out.name = std::move(name);
            out.exists = true;
            out.stated = true;
            out.st = st;
            out.linkknown = true;
            out.islink = link;
            return true;
        }
    }
    // A bare name below the current directory needs no check of that directory.
    if (!tried && components.empty()) return false;
    struct stat dir {};
    if (stat(parent.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) return false;
    miss.absent = tried;
    miss.dir = dir;
    out.parts = std::move(parts);
    return true;
}

}  // namespace

bool dosisdirectory(const std::string& hostpath) {
    struct stat st {};
    return stat(hostpath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int dosresolve(const char* path, pathkind kind, dospath& out) {
    if (path == nullptr) return DOSERR_NOPATH;
    size_t length = strnlen(path, DOS_MAXPATH);
    if (length >= DOS_MAXPATH) return DOSERR_NOPATH;
    std::string text(path, length);

    int drive = doscurrentdrive();
    if (text.size() >= 2 && text[1] == ':') {
        char letter = dosupperchar(text[0]);
        if (letter < 'A' || letter > 'Z') return DOSERR_DRIVE;
        drive = letter - 'A';
        text.erase(0, 2);
    }
    const dosdrive& where = dosdriveat(drive);
    if (!where.mapped) return DOSERR_DRIVE;

    std::vector<std::string> components;
    bool trailing = false;
    if (!splitcomponents(text, components, trailing)) return DOSERR_NOPATH;
    bool absolute = !text.empty() && separator(text[0]);

    out = dospath{};
    out.drive = drive;
    if (!absolute) out.parts = where.cwd;

    std::string last;
    bool haslast = !components.empty() && components.back() != "." && components.back() != "..";
    if (kind == pathkind::any) kind = (haslast && !trailing) ? pathkind::file : pathkind::directory;
    if (kind != pathkind::directory) {
        if (!haslast || trailing) return DOSERR_NOPATH;
    }
    if (haslast) {
        last = components.back();
        components.pop_back();
    }
    const bool lookup = haslast && kind != pathkind::pattern;
    exactmiss miss;
    if (!exactpath(where.root, components, last, lookup, out, miss)) {
        miss.absent = false;
        for (const std::string& component : components) {
            if (!descend(where.root, out.parts, component)) return DOSERR_NOPATH;
        }
    }
    if (!out.stated) out.parent = doslinuxjoin(where.root, out.parts);

    if (kind == pathkind::pattern) {
        if (!dosnormcomponent(last, true)) return DOSERR_NOPATH;
        out.name = dosuppername(last);
    } else if (haslast && !out.stated) {
        if (!dosnormcomponent(last, false)) return DOSERR_NOPATH;
        std::string actual =
            miss.absent ? dosfindother(out.parent, last, miss.dir) : dosfindname(out.parent, last);
        out.exists = !actual.empty();
        out.name = out.exists ? actual : last;
    } else if (!haslast) {
        out.exists = true;
    }

    if (kind == pathkind::directory) {
        if (!out.name.empty()) out.parts.push_back(out.name);
        out.name.clear();
        out.hostpath = doslinuxjoin(where.root, out.parts);
    } else {
        out.hostpath = childof(out.parent, out.name);
    }
    if (dosdirtext(out.parts).size() >= DOS_MAXDIR) return DOSERR_NOPATH;
    return 0;
}

bool dosresolvedlink(const dospath& where) {
    return where.linkknown ? where.islink : dosislink(where.hostpath);
}

int dostolinux(const char* path, std::string& linuxpath) {
    dospath where;
    int code = dosresolve(path, pathkind::any, where);
    if (code == 0) linuxpath = where.hostpath;
    return code;
}
