// The drive table behind the DOS paths: each mapped letter's Linux directory and its
// current directory, and which drive is current.
#pragma once

#include <string>
#include <vector>

constexpr int DOS_DRIVES = 26;

struct dosdrive {
    bool mapped = false;
    std::string root;              // canonical Linux directory, no trailing "/" except for "/"
    std::vector<std::string> cwd;  // current directory below the root, Linux spelling
};

dosdrive& dosdriveat(int drive);  // 0 = A; the caller checks the range
int doscurrentdrive();
bool dosdrivemapped(int drive);  // 0 = A
// Drive number in the style of the directory and space calls, 0 current and 1 = A, as an
// index of the table.
int dosdriveindex(int drive);

// True when the canonical Linux `path` lies in (or is) the directory of a mapped drive.
bool dosondrive(const std::string& path);

// Linux path of a directory below a drive's root.
std::string doslinuxjoin(const std::string& root, const std::vector<std::string>& parts);
// DOS spelling of a directory below a root: "DIR\SUB", upper-cased.
std::string dosdirtext(const std::vector<std::string>& parts);
