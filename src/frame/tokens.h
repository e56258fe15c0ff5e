// The small parsers of the command line: the semicolon tokenizer, four-letter keyword
// tables and the number after a colon.
#pragma once

#include <cstdint>

// With a text: start on it; with null: continue after the previous token. Returns the next
// token (its ";" overwritten with a NUL), or null when the text is used up.
char* nexttoken(char* text);

// 1-based index of the four-letter keyword of `table` (keywords written one after another)
// equal to the first four characters of `word`, or 0.
int kwmatch(const char* word, const char* table);

// The decimal number after the first ":" of `text` (blanks, a sign, digits up to the first
// other character), 0 when there is no ":". 16-bit result.
int16_t argnum(const char* text);
