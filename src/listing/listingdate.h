// Date conversions of listings: the 8-character date column and the packed 16-bit date
// (laid out like a DOS file date), and the day numbers of the form kit's date fields.
#pragma once

#include <cstdint>

constexpr unsigned DATETEXT_SIZE = 9;  // 8 characters and a NUL

// Packed date of a date column text (at most 8 characters are read; a NUL ends it
// early). "OFF-"/"ARCH" give DATE_OFFLINE, "DELE" DATE_DELETED; a month 1-12, day 1-31
// and a two-digit year (80-99 for 1980-1999, 00-79 for 2000-2079) give the date; anything
// else gives 0.
uint16_t packdate(const char* text);

// The 8-character date column for a packed date into buf (DATETEXT_SIZE bytes): "OFF-LINE",
// "DELETED " or MM-DD-YY with the last two digits of the year. Returns buf.
char* datetext(uint16_t date, char* buf);

// Field-by-field ordering of packed dates: the difference of the first unequal field of
// year, month and day (a minus b), 0 when equal.
int comparedates(uint16_t a, uint16_t b);

// Day number of a MM-DD-YY text (1 January 1900 is day 1, every fourth year a leap
// year); 0 for an empty text or one whose month is not 1-12.
int32_t datedays(const char* text);

// MM-DD-YY text of a day number (years from 2000 on print with three digits), in a static
// buffer; "00-00-00" for day 0 or below.
const char* daysdate(int32_t days);
