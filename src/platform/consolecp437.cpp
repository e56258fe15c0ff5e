/*
 * Converts screen bytes by table lookup, each table indexed by the byte less the start of its
 * range. cp437unicode feeds the UTF-8 output, and unicodecp437 searches the upper table for the
 * way back. Without UTF-8, cp437glyph swaps only control bytes for ASCII, while cp437ascii also
 * replaces the upper half and borrows cp437glyph for the rest. localeutf8 works apart from the
 * tables.
 */
#include "platform/consolecp437.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char16_t LOW[] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char16_t HIGH[] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// A missing entry would shift every glyph after it, so the sizes are pinned to 00h-1Fh and
// 80h-FFh.
static_assert(sizeof LOW / sizeof LOW[0] == 32);
static_assert(sizeof HIGH / sizeof HIGH[0] == 128);

constexpr char32_t HOUSE = 0x2302;  // 7Fh

// Stand-ins for terminals without UTF-8: 00h-1Fh, then 80h-9Fh (C1 controls there).
constexpr char PLAIN_LOW[] = " @@*****o*o**!!*><|!PS_|^v><L-^v";
constexpr char PLAIN_C1[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPf";

// A0h-AFh and E0h-FFh as ASCII look-alikes; B0h-DFh (shades, lines, blocks) in the DEC
// line set, double lines drawn single.
constexpr char PLAIN_A0[] = "aiounNao?--%%!<>";
constexpr char LINES_B0[] = "aaaxuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl00000";
constexpr char PLAIN_E0[] = "aBGpSsutFTOd8fen=+><()/~o..vn2# ";

// One more than each range for the closing NUL: B0h-DFh is 48 bytes, so 49.
static_assert(sizeof PLAIN_LOW == 33 && sizeof PLAIN_C1 == 33);
static_assert(sizeof PLAIN_A0 == 17 && sizeof LINES_B0 == 49 && sizeof PLAIN_E0 == 33);

// Three bytes are enough because the tables hold no value above FFFFh; U+2302 comes out as E2 8C
// 82.
void utf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t cp437unicode(uint8_t ch) {
    if (ch < 0x20) return LOW[ch];
    if (ch == 0x7F) return HOUSE;
    if (ch < 0x80) return ch;
    return HIGH[ch - 0x80];
}

// U+00E9 is found at index 2 and returns 82h. LOW and HOUSE are not searched, so U+00A7 and U+2302
// give -1.
int unicodecp437(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i) {
        if (HIGH[i] == cp) return 0x80 + i;
    }
    return -1;
}

void cp437glyph(uint8_t ch, bool withutf8, std::string& out) {
    if (withutf8) {
        utf8(cp437unicode(ch), out);
    } else if (ch < 0x20) {
        out += PLAIN_LOW[ch];
    } else if (ch == 0x7F) {
        out += '^';
    } else if (ch >= 0x80 && ch < 0xA0) {
        out += PLAIN_C1[ch - 0x80];
    } else {
        out += static_cast<char>(ch);
    }
}

asciiglyph cp437ascii(uint8_t ch) {
    // C4h is index 20 and CDh index 29; both hold 'q', the single horizontal line.
    if (ch >= 0xB0 && ch < 0xE0) return {LINES_B0[ch - 0xB0], true};
    if (ch >= 0xE0) return {PLAIN_E0[ch - 0xE0], false};
    if (ch >= 0xA0) return {PLAIN_A0[ch - 0xA0], false};
    std::string out;
    // Exactly one byte is appended here, even for 00h, so out[0] below is valid.
    cp437glyph(ch, false, out);
    return {out[0], false};
}

namespace {

// The locale's name as the environment gives it for LC_CTYPE.
std::string ctypename() {
    // Tried in the C library's order of precedence; an empty value counts as unset.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

}  // namespace

bool localeutf8() {
    // Asking a separate locale object for the environment's choice avoids setlocale, which would
    // change the whole program.
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) {
        // A locale that is not installed here (as ssh often passes one on) still tells
        // the terminal's encoding by its name.
        std::string name = ctypename();
        // The cast matters because tolower is undefined for negative char values.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
    }
    const char* codeset = nl_langinfo_l(CODESET, user);
    bool utf8 =
        codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    // The codeset string may belong to the locale object, so it is compared before this.
    freelocale(user);
    return utf8;
}
