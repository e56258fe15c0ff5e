// Drawing the listing editor's page: listing rows 5-19, one line of the store per row.
#pragma once

#include <cstdint>

#include "listing/entry.h"

constexpr int PAGE_FIRSTROW = 5;
constexpr int PAGE_ROWS = 15;

// Blanks the page and shows the lines from `top` on (at most 15 records are read).
void showpage(int top);
// The mark letter of one line at column 1 of screen row `row`: blank, D, C or Z.
void showmark(int mark, int row);
// The letter column 2 shows for an entry's `found`: D added from disk, L missing, else none.
const char* foundletter(uint16_t found);
// The row of a text, secondary or LINE_MORE record: a line's first row from column 1; a
// row that continues the line above from MOREROW_COL, after a mark that ties it to its
// line, so that it does not read as a line of its own.
constexpr int MOREROW_COL = 3;
void showrow(const fileentry& rec, int row);
