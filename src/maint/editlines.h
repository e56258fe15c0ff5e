// Lines of the listing in the record store that the editor adds, removes and converts.
// The listing's line count is reccount.
#pragma once

// Asks whether to prefill, then inserts a text line after line `index`; when the store is
// full it has said so and nothing is inserted.
void insertline(int index);
// Removes line `index`.
void deleteline(int index);
// Puts `text` (at most TEXTLINE_MAX characters are kept) into a LINE_MORE record right
// after record `index`, for the characters that record can no longer hold. False when
// the store is full (it has said so).
bool insertmore(int index, const char* text);
// F5: an entry line becomes the text line it is written as (its marks and target go).
void entrytotext(int index);
// F6: a text or secondary line that reads as an entry line becomes one, targeted at
// conf/dir; any other line is left alone. What the entry cannot hold past its description
// goes into a LINE_MORE record after it, as the loader would have stored it.
void texttoentry(int index, int conf, int dir);
