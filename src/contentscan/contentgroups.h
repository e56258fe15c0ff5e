// Finding the files of equal contents: by size (empty files are off-line placeholders
// and left out), then by a hash of the first 4 KB, then by XXH3-128 of the whole file,
// and two files are called equal only when their bytes compared equal. Names that are
// hard links to one file are one file.
#pragma once

#include <cstdint>
#include <vector>

#include "contentscan/contentfiles.h"

struct contentcounts {
    uint32_t files = 0;  // files that share their size with another
    uint32_t filesdone = 0;
    uint64_t bytes = 0;  // their bytes
    uint64_t bytesdone = 0;
    uint64_t bytesread = 0;  // read so far: what the work costs
};

// The screen side of the pass: told of the progress after every file read, and asked
// whether the operator wants the pass stopped.
class contentwatch {
  public:
    virtual ~contentwatch() = default;
    virtual bool stop(const contentcounts& counts) = 0;
};

struct equalgroup {
    uint64_t size;
    std::vector<uint32_t> files;  // indices of walk.files, one per file, in walk order
};

struct contentoutcome {
    std::vector<equalgroup> groups;  // largest wasted size first
    std::vector<uint32_t> unread;    // files that could not be read, in walk order
    // For each file of the walk, the first of the names that are one file with it.
    std::vector<uint32_t> firstname;
    contentcounts counts;
    bool stopped = false;  // by the operator: sizes not reached are not compared
};

struct grouptotals {
    size_t groups = 0;
    size_t files = 0;
    uint64_t wasted = 0;  // bytes the extra copies take
};
uint64_t wastedby(const equalgroup& group);  // bytes its extra copies take
grouptotals totalsof(const std::vector<equalgroup>& groups);

void comparefiles(const contentwalk& walk, contentwatch& watch, contentoutcome& out);
