// Locating a file specification or a text inside the listing being edited (the
// editor's Alt-L, Alt-Z and Alt-A). The listing is the open record store; the search
// starts at the line after the current one (top + row) and, on a hit, makes the line
// found the first of the page with the cursor on it (top = its index, row = 0).
#pragma once

#include <cstdint>

constexpr int FINDSPEC_SIZE = 27;  // 26 characters, the widest field that edits it
constexpr int FINDTEXT_SIZE = 27;

extern char findspec[FINDSPEC_SIZE];  // shared by Alt-L and the two file spec searches
extern char findtext[FINDTEXT_SIZE];  // shared by Alt-Z and "Locate Text in DIR Files"
extern uint8_t lastfind;              // the in-listing search that ran last: 0 spec, 1 text

// Each returns 1 on a hit, 0 otherwise (nothing searched, or no match: a beep). The
// listing's line count is the store's record count that loadlisting keeps. With `ask`
// the search is prompted for first.
int locatefile(int& top, int& row, bool ask);
int locatetext(int& top, int& row, bool ask);
int locateagain(int& top, int& row);
