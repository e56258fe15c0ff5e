// The saving column of both archive viewers.
#pragma once

#include <cstdint>

// The percentage saved by packing `size` bytes into `packed`, rounded to the nearest
// percent, negative when the member grew (at most 999999 either way). 0 only when nothing
// changed (equal sizes, or an empty member): a member that shrank or grew by less than half
// a percent shows 1 or -1, so that a changed size never reads as 0%.
int savedpercent(uint64_t size, uint64_t packed);
