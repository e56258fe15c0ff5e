// The content pass of the duplicate/missing scan: over the download directories the
// scan walked, the files of equal contents and the files callers cannot see, reported
// in DUPECONT.RPT.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "contentscan/contentgroups.h"
#include "contentscan/contentreport.h"

struct contentrun {
    const char* scanconfs;          // the conferences chosen, for the report's head
    std::vector<std::string> dirs;  // DOS paths of the directories, in scan order
    // The listing entries that name each of these DOS file names.
    std::function<entrylines(const std::set<std::string>& names)> listed;
};

struct contentsummary {
    grouptotals totals;
    size_t unread = 0;
    size_t unseen = 0;
    bool stopped = false;
    contentcounts counts;
};

// 0, or -1 when the report could not be written.
int contentpass(const contentrun& run, contentwatch& watch, contentsummary& summary);
