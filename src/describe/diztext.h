// The text of a FILE_ID.DIZ or DESC.SDI made into description lines.
#pragma once

#include <string>
#include <vector>

constexpr size_t DIZLINE_WIDTH = 45;  // the listing's description column
constexpr size_t DIZLINES_MAX = 10;

// The lines of `text`: CP437 bytes kept as they are; lines end at CR LF, LF or CR; Ctrl-Z
// ends the text; ANSI sequences (ESC [ ... final letter) are removed whole and every
// other control byte is removed; tabs become blanks to the next multiple of 8; trailing
// blanks and the empty lines before the first and after the last line are dropped. A
// line over 45 characters is wrapped at its last blank within them (a longer word is cut
// there); at most the first 10 lines are kept.
std::vector<std::string> dizlines(const std::string& text);
