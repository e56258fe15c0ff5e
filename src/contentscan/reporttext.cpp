/*
 * Makes names and listing text fit for a CP437 report. cp437name walks UTF-8 through decode and
 * unicodecp437, while printable takes text already in CP437. Both replace control bytes by the
 * same test.
 */
#include "contentscan/reporttext.h"

#include <cstdint>

#include "platform/consolecp437.h"

namespace {

constexpr char STANDIN = '?';

bool control(uint8_t ch) {
    return ch < 0x20 || ch == 0x7F;
}

// The code point of the UTF-8 sequence at `at` and its length; 0 for a byte that starts
// no valid sequence (it then stands for itself, one byte long).
size_t decode(const std::string& text, size_t at, char32_t& cp) {
    const uint8_t lead = static_cast<uint8_t>(text[at]);
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5 || length == 0 || at + length > text.size()) return 0;
    // The mask keeps the lead's payload bits: C3 A9 starts as 3, then 3 << 6 | 29h gives E9h.
    cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const uint8_t next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // Overlong forms fail here: E0 80 AF would give 2Fh, below 800h.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string cp437name(const std::string& utf8) {
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        const uint8_t ch = static_cast<uint8_t>(utf8[at]);
        if (ch < 0x80) {
            out += control(ch) ? STANDIN : static_cast<char>(ch);
            ++at;
            continue;
        }
        char32_t cp = 0;
        const size_t length = decode(utf8, at, cp);
        const int mapped = length == 0 ? -1 : unicodecp437(cp);
        out += mapped < 0 || control(static_cast<uint8_t>(mapped)) ? STANDIN
                                                                   : static_cast<char>(mapped);
        // After a bad sequence only one byte is skipped, so a valid character right behind it
        // survives.
        at += length == 0 ? 1 : length;
    }
    return out;
}

std::string printable(const std::string& cp437) {
    std::string out = cp437;
    for (char& ch : out)
        if (control(static_cast<uint8_t>(ch))) ch = STANDIN;
    return out;
}
