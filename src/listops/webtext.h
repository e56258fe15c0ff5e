// Text of the host's files on a web page: CP437 bytes as UTF-8, the characters that HTML
// gives a meaning (<, >, & and both quotes) as character references, and control bytes as
// their CP437 glyphs, as the screen shows them, so that nothing of a listing can become
// markup or script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Room that webtext needs for n bytes: the longest form of one byte ("&quot;") for each,
// and a few bytes that the last one may write over.
constexpr size_t webtextroom(size_t n) {
    return n * 6 + 8;
}

// The page form of n bytes at `out` (webtextroom(n) bytes); returns the end of it.
char* webtext(const uint8_t* text, size_t n, char* out);

// The page form of a NUL-terminated text, appended to `out`.
void webtext(const char* text, std::string& out);
