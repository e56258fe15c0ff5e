// The DIR.LST editor's screen: the headings of its two pages and the list rows.
#pragma once

#include "hostcfg/dirlst.h"

constexpr int DIR_FIRSTROW = 5;  // list rows 5-19
constexpr int DIR_ROWS = 15;

enum : int {
    DIRPAGE_SUBDIR = 0,  // path, subdirectory and sort order
    DIRPAGE_DESCR = 1,   // path and description
};

// The heading over the page's second column.
void dirheads(int page);

// Clear the list area and show records first..last (cut to count - 1) from row 5 on.
void dirrows(const dirrec* records, int count, int first, int last, int page);

// The fixed parts: titles (with the conference's name), headings and the key lines.
void dirlayout(const char* confname, int page);
