// Stamping a new date on the file last found by findfile.
#pragma once

#include <cstdint>

// Give the file at foundpath the packed `date`, keeping its time of day. 0 or -1.
int setfiledate(uint16_t date);
