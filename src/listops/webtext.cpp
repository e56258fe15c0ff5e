/*
 * Turns CP437 bytes into UTF-8 that can stand in HTML text, through a table with one ready-made
 * glyph per byte value, built at the first call and kept. The pointer form of webtext does the
 * work and leaves the room to its caller; the string form sizes the string and calls it.
 */
#include "listops/webtext.h"

#include <array>
#include <cstring>

#include "platform/consolecp437.h"

namespace {

// The page form of one byte, padded so that it is copied as one 8-byte word; `plain`
// for the printable ASCII bytes that stand for themselves.
struct glyph {
    char bytes[8];
    size_t length;
    bool plain;
};

// Covers code points up to U+FFFF in one to three bytes: U+2588, the full block, becomes E2 96 88.
void utf8(char32_t cp, glyph& g) {
    auto put = [&](unsigned value) { g.bytes[g.length++] = static_cast<char>(value); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

std::array<glyph, 256> maketable() {
    std::array<glyph, 256> table{};
    for (unsigned ch = 0; ch < 256; ++ch) {
        glyph& g = table[ch];
        const char* reference = nullptr;
        switch (ch) {
            case '<':
                reference = "&lt;";
                break;
            case '>':
                reference = "&gt;";
                break;
            case '&':
                reference = "&amp;";
                break;
            case '"':
                reference = "&quot;";
                break;
            case '\'':
                reference = "&#39;";
                break;
            default:
                break;
        }
        if (reference != nullptr) {
            g.length = std::strlen(reference);
            std::memcpy(g.bytes, reference, g.length);
        } else {
            utf8(cp437unicode(static_cast<uint8_t>(ch)), g);
            // The five characters written as references do not get here, so their plain stays
            // false from the zeroed table and they end a run.
            g.plain = ch >= 0x20 && ch < 0x7F;
        }
    }
    return table;
}

const std::array<glyph, 256>& table() {
    static const std::array<glyph, 256> glyphs = maketable();
    return glyphs;
}

}  // namespace

// Listings are mostly plain ASCII: runs of it are copied whole.
char* webtext(const uint8_t* text, size_t n, char* out) {
    const glyph* glyphs = table().data();
    size_t i = 0;
    while (i < n) {
        size_t run = i;
        while (run < n && glyphs[text[run]].plain) ++run;
        std::memcpy(out, text + i, run - i);
        out += run - i;
        if (run == n) break;
        const glyph& g = glyphs[text[run]];
        // All 8 bytes are copied but out moves on by length only, so up to 7 bytes past the text
        // are written and the room must allow for them; the next copy overwrites them.
        std::memcpy(out, g.bytes, sizeof g.bytes);
        out += g.length;
        i = run + 1;
    }
    return out;
}

void webtext(const char* text, std::string& out) {
    const size_t n = std::strlen(text);
    const size_t start = out.size();
    // Room for the longest form first; the string is cut to what was written afterwards.
    out.resize(start + webtextroom(n));
    char* end = webtext(reinterpret_cast<const uint8_t*>(text), n, out.data() + start);
    out.resize(static_cast<size_t>(end - out.data()));
}
