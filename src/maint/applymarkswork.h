// The apply step's undo records in the work list, each on disk before the change it
// announces is made, and taken back when that change then fails.
#pragma once

#include <cstdint>

// Append one record ("-- %s\n" and the like) and flush it. The offset at which it starts,
// or -1 after the error window of a write error.
int32_t addrecord(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Cut the work list back to `at`, the offset addrecord gave for the last record.
void droprecord(int32_t at);
