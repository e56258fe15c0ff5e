#include <cstring>

#include "listops/colorize.h"

namespace {

constexpr uint8_t UNKNOWN = 255;
constexpr char ANSIDIGIT[] = "04261537";  // PC colour 0-7 to the ANSI colour digit

uint8_t statebg = UNKNOWN;
uint8_t statefg = UNKNOWN;

}  // namespace

void colorreset() {
    statebg = UNKNOWN;
    statefg = UNKNOWN;
}

colorstate colorcurrent() {
    return {statebg, statefg};
}

void colorrestore(colorstate state) {
    statebg = state.bg;
    statefg = state.fg;
}

char* colorseq(unsigned attr, char* out, bool reset) {
    const uint8_t bg = (attr >> 4) & 0x0F;
    const uint8_t fg = attr & 0x0F;
    size_t n = 0;
    auto put = [&](const char* text) {
        for (; *text != '\0'; ++text) out[n++] = *text;
    };
    out[0] = '\0';
    if (bg == statebg && fg == statefg) return out;

    put("\033[");
    const bool resetneeded = (statebg != 0 && (bg == 0 || reset)) || (statefg > 7 && fg <= 7);
    if (resetneeded) {
        put("0");
        // Leaving a background at the start of a line: close the sequence and erase to
        // the end of the line first, so the old background does not bleed on.
        if (bg != statebg && statebg != 0 && reset)
            put("m\033[K\033[");
        else
            put(";");
        statebg = 0;
        statefg = 7;
    }
    if (bg != statebg && bg != 0) {
        const char part[] = {'4', ANSIDIGIT[bg & 7], ';', '\0'};
        put(part);
        statebg = bg;
    }
    if (fg != statefg) {
        if (fg > 7) put("1;");
        const char part[] = {'3', ANSIDIGIT[fg & 7], '\0'};
        put(part);
        statefg = fg;
    } else if (n > 0 && out[n - 1] == ';') {
        --n;
    }
    put("m");
    out[n] = '\0';
    return out;
}
