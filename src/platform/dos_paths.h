// Resolution of a DOS path to the Linux file it names, component by component.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

enum class pathkind {
    file,       // names a file or directory entry: a final name is required
    directory,  // names a directory: "", "X:", a root and a trailing "\" are fine
    pattern,    // names a search: the final name may hold wildcards and is not looked up
    any,        // a file when the path ends in a name, else a directory
};

struct dospath {
    int drive = 0;                   // 0 = A
    std::vector<std::string> parts;  // below the drive's root, Linux spelling
    std::string name;      // final component: Linux spelling when it exists (kept as given when
                           // not), the upper-cased pattern for a search, empty for a directory
    bool exists = false;   // the final component (or the directory) is there
    std::string hostpath;  // the whole Linux path
    std::string parent;    // Linux path of the directory that holds the final component
    // The final component's stat, when resolving it took one (it was found as written).
    bool stated = false;
    struct stat st {};
    // Whether the final component is a symbolic link, when resolving it took its lstat.
    bool linkknown = false;
    bool islink = false;
};

// Whether the final component of a resolved path is a symbolic link.
bool dosresolvedlink(const dospath& where);

// 0 and the resolved path, or the DOS error code (3 path not found, 15 invalid drive).
// Every directory above the final component must exist; ".." stops at the root.
int dosresolve(const char* path, pathkind kind, dospath& out);

bool dosisdirectory(const std::string& hostpath);
