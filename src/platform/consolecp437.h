// Code page 437, the character set of the screen, to and from Unicode.
#pragma once

#include <cstdint>
#include <string>

// The glyph of a cell (control characters included) as Unicode.
char32_t cp437unicode(uint8_t ch);
// The CP437 byte of a typed character, or -1 when it has none. Control glyphs do not
// map back: a typed smiley is not a Ctrl-A.
int unicodecp437(char32_t cp);
// How a cell's character reaches the terminal: UTF-8, or in a terminal without UTF-8
// the byte itself with every control or C1 byte replaced by a printable stand-in.
void cp437glyph(uint8_t ch, bool utf8, std::string& out);

// A terminal without UTF-8 may show any 8-bit set (or none), so its screen keeps to
// ASCII and the DEC line-drawing set (ESC ( 0), which every terminal emulator and the
// Linux console know: the byte to send, and whether it belongs to the line set.
struct asciiglyph {
    char ch;
    bool linedrawing;
};
asciiglyph cp437ascii(uint8_t ch);
// The user's locale (LC_ALL, LC_CTYPE, LANG) uses UTF-8; the program's own locale stays "C".
bool localeutf8();
