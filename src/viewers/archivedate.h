// Dates of archive members, shared by both viewers: DOS packed dates whose month field
// may hold anything and whose year may lie past 1999.
#pragma once

#include <cstdint>

// "Jan" to "Dec" for months 1-12, "???" for any other field value.
const char* monthname(int month);

// The last two digits of the year of a DOS date's year field (years from 1980).
int shortyear(int yearfield);

inline int dosday(uint16_t date) {
    return date & 0x1F;
}
inline int dosmonth(uint16_t date) {
    return (date >> 5) & 0x0F;
}
inline int dosyearfield(uint16_t date) {
    return date >> 9;
}
inline int doshour(uint16_t time) {
    return time >> 11;
}
inline int dosminute(uint16_t time) {
    return (time >> 5) & 0x3F;
}
