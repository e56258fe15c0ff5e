// File names typed into a listing. The apply step and the host use an entry's name as a
// DOS file name, so the editor takes no other.
#pragma once

// True when `name` is a DOS 8.3 file name. Otherwise beeps and says so on the editor's
// message row (row 2), and the caller edits the value again.
bool acceptname(const char* name);

// A text line that will read as an entry line (the next load makes one of it) must hold
// an acceptable name in its first 12 columns; any other text is accepted. As acceptname.
bool acceptentrytext(const char* text);

// Blanks the message row once a value was accepted.
void clearnamenotice();
