// The order of listing lines for the sort: by file name or by file date, ascending or
// descending, each entry followed by its own secondary lines in their loaded order.
#pragma once

#include <cstdint>

#include "hostcfg/dirlst.h"
#include "listing/busy.h"
#include "listing/entry.h"

// What the sort orders a line by, together with the lines that go with it (its secondary
// lines and the rest of a long line), under one order: two words compared in turn, then the
// line's place. They hold the date first under the date orders, and the name's bytes in
// their order, each turned round where the order descends, so that a comparison is of
// three numbers.
struct sortkey {
    uint64_t high;
    uint64_t low;
    // Its place in the listing, or any number that grows with it: ties go to the earlier line.
    uint32_t index;
};

// The key of the line `rec` at place `index` under `order` (1-4). An entry sorts by its name
// and date; a secondary line that has lost its entry by its owner's name and date; a text
// line by its first 12 characters and its date column (no date when it is too short to
// carry one).
sortkey linekey(const fileentry& rec, int index, int order);

// Negative when `a` goes before `b`. Names compare byte by byte, descending orders turn the
// name or the date comparison round; equal dates fall back to ascending names, and equal
// keys to the place in the listing, so that the result is one consistent order whatever the
// listing holds. Advances the busy indicator. Inline: the sort makes millions of them.
inline int comparelines(const sortkey& a, const sortkey& b) {
    busytick();
    if (a.high != b.high) return a.high < b.high ? -1 : 1;
    if (a.low != b.low) return a.low < b.low ? -1 : 1;
    return a.index < b.index ? -1 : (a.index > b.index ? 1 : 0);
}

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
