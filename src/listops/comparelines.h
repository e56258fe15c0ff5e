// The order of listing lines for the sort: by file name or by file date, ascending or
// descending, each entry followed by its own secondary lines in their loaded order.
#pragma once

#include <cstdint>

#include "hostcfg/dirlst.h"

extern int sortorder;  // the DIR.LST sort order comparelines applies; set before each sort

// The sort's compare callback: a and b are two slots (vslot) of the open record store.
// Negative, 0 or positive. Ties between lines that carry a line index (entries by their
// `lineno`, secondary lines by their owner's) go to the earlier line, so entries of the
// same name keep their order and their secondary lines. Advances the busy indicator.
int comparelines(const void* a, const void* b);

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
