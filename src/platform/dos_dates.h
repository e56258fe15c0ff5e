// DOS packed file dates and times (local time), clamped to what they can hold.
#pragma once

#include <cstdint>
#include <ctime>

// date: bits 9-15 year - 1980, 5-8 month, 0-4 day; time: bits 11-15 hour, 5-10 minute,
// 0-4 seconds / 2. Times before 1980 give 1 January 1980 00:00:00, times after 2107 give
// 31 December 2107 23:59:58.
void dospackdate(time_t when, uint16_t* date, uint16_t* time);
// The moment a packed date and time name; fields out of range are brought into it
// (month and day at least 1, hour 23, minute 59, second 58 at most).
time_t dosunpackdate(uint16_t date, uint16_t time);
