// Lines of the listing in the record store that the editor adds, removes and converts.
// The listing's line count is reccount.
#pragma once

// Asks whether to prefill, then inserts a text line after line `index`; when the store is
// full it has said so and nothing is inserted.
void insertline(int index);
// Removes line `index`.
void deleteline(int index);
// F5: an entry line becomes the text line it is written as (its marks and target go).
void entrytotext(int index);
// F6: a text or secondary line that reads as an entry line becomes one, targeted at
// conf/dir; any other line is left alone.
void texttoentry(int index, int conf, int dir);
