// The files of the scanned download directories as the content pass sees them: the ones
// the program and the host can show (the files the scan walked), and the ones callers
// never see because their Linux names make no DOS name of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct contentfile {
    uint64_t size;
    uint64_t dev;
    uint64_t ino;
    uint32_t dir;   // index in the list of directories walked
    char name[13];  // the Linux spelling of its 8.3 name
};

struct unseenfile {
    std::string linuxpath;
    uint64_t size;
    std::string dosname;  // empty: no DOS name at all; else the DOS name it shares
};

struct contentwalk {
    std::vector<std::string> dosdirs;    // as the scan gave them
    std::vector<std::string> linuxdirs;  // by the same index; empty: not walked
    std::vector<contentfile> files;      // by directory, then by DOS name
    std::vector<unseenfile> unseen;      // by directory, then by Linux name
};

// Walk each directory once (two DOS spellings or drives of one Linux directory are one
// directory), regular files only, symbolic links followed as the directory search does.
void walkdirectories(const std::vector<std::string>& dosdirs, contentwalk& out);

// The DOS path and the Linux path of a file of the walk.
std::string dospathof(const contentwalk& walk, const contentfile& file);
std::string linuxpathof(const contentwalk& walk, const contentfile& file);
