// Day numbers of the date fields (1 January 1900 is day 1, every fourth year a leap
// year), between MM-DD-YY texts and the 16-bit variables of type D questions.
#pragma once

#include <cstdint>

int32_t formdays(const char* text);   // 0 for no date
const char* formdate(uint16_t days);  // "MM-DD-YY" in a static buffer; "00-00-00" for 0
