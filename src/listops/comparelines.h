// The order of listing lines for the sort: by file name or by file date, ascending or
// descending, each entry followed by its own secondary lines in their loaded order.
#pragma once

#include <cstdint>

#include "hostcfg/dirlst.h"
#include "listing/entry.h"

// What the sort orders a line by, together with the lines that go with it (its secondary
// lines and the rest of a long line).
struct sortkey {
    char name[ENTRYNAME_MAX + 1];  // an entry's name; the first 12 characters of a text line
    uint16_t date;                 // an entry's date; a text line's date column, or 0
    int index;                     // its place in the listing: ties go to the earlier line
};

// The key of the line `rec` at place `index`. A secondary line that has lost its entry
// orders by its owner's name and date.
sortkey linekey(const fileentry& rec, int index);

// Negative when `a` goes before `b` under `order` (1-4). Names compare byte by byte,
// descending orders turn the name or the date comparison round; equal dates fall back to
// ascending names, and equal keys to the place in the listing, so that the result is one
// consistent order whatever the listing holds. Advances the busy indicator.
int comparelines(const sortkey& a, const sortkey& b, int order);

// Leading and trailing text lines of the first `count` records in the store (the heading and
// the trailer keep their places; only the range between them is sorted).
struct sortrange {
    int first;  // first record of the middle range
    int count;  // records in the middle range (0: nothing to sort)
};
sortrange middlerange(int count);

// Sort a middle range of the store by `order`, moving slots only.
void sortmiddle(const sortrange& range, int order);

// The editor's in-memory sort (Alt-S): asks for an order and sorts the listing of
// reccount records in the store. -1 when it was sorted (the editor redisplays from the
// top), 0 when nothing was done.
int memsort();
