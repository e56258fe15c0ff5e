// Sorting and searching arrays of fixed-size records.
#pragma once

#include <cstddef>

using reccompare = int (*)(const void* a, const void* b);
using recswap = void (*)(void* a, void* b);

// Sort `count` records of `size` bytes in place: a quicksort without recursion over a
// stack of up to 25 pending ranges, ranges of 5 records or fewer by insertion sort. Not
// stable; the order of equal records follows from the steps exactly.
void sortrecords(void* base, size_t count, size_t size, reccompare compare, recswap swap);

// Exchange two records of the size of the running sortrecords call.
void swaprecs(void* a, void* b);

// Binary search; compare() compares searchkey with searchelem and returns negative, 0
// or positive. The matching element, or null.
extern const void* searchkey;
extern const void* searchelem;
using searchcompare = int (*)();
const void* binsearch(const void* key, const void* base, size_t count, size_t size,
                      searchcompare compare);
