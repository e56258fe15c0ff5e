// The start-up sequence, from the help page number to the DIR.LST counts.
#pragma once

extern const char* const TITLE1;  // "TLVFiler - A Utility for Tolvane Directories"
extern const char* const TITLE2;  // the maker's notice

void initprog();
