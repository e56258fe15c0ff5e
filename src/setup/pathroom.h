// Validation of the directory questions of the defaults pages: file names are built by
// appending to a directory that ends in "\", so a directory whose field has no room left
// for that backslash is refused (a beep, a notice, the old value shown again, the
// question asked again) rather than stored without it.
#pragma once

#include <cstddef>
#include <cstdint>

// Whether the directory `text` of a field of `size` bytes ends in "\" (or is empty), or
// leaves room to add one.
bool fitswithslash(const char* text, size_t size);

// The beep and the notice that refuse a directory too long for its field of `size` bytes.
void refuselongpath(size_t size);

// The validation-routine body for the text question in formq, whose variable is a field
// of `size` bytes: phase 1 keeps the value, phase 0 refuses with -1 a directory that
// neither ends in "\" nor leaves room to add one.
int16_t pathroom(int16_t phase, size_t size);

// pathroom for a directory field of SIZE bytes, as a question's validation routine.
template <size_t SIZE>
int16_t checkpathroom(int16_t phase) {
    return pathroom(phase, SIZE);
}
