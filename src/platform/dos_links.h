// A symbolic link met where the program reads or writes a file: the program acts on the
// file a link leads to only when that file lies on a mapped drive, so that a link can
// never make it write, copy or re-date a file outside the board's drives.
#pragma once

#include <string>

// True when `hostpath` itself is a symbolic link.
bool dosislink(const std::string& hostpath);

// The canonical path of the file the link at `hostpath` leads to, when that file exists
// and lies on a mapped drive; empty otherwise (it leads off the drives, or nowhere).
std::string doslinkondrive(const std::string& hostpath);
