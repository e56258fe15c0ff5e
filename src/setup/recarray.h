// Inserting and deleting records of a growable array of fixed-size records.
#pragma once

#include <cstddef>

using recclear = void (*)(void* record);

// A new record after `index`, cleared with `clear`; the records behind it move up.
// 0 when inserted; -1 when the array could not grow (the operator was told; the array
// and the count are as they were).
int recinsert(void** array, int index, int* count, size_t size, recclear clear);

// Remove record `index`; the records behind it move down. The last record is kept (a beep).
void recdelete(void** array, int index, int* count, size_t size);
