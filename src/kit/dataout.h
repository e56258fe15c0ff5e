// Text the kit draws may be data (listing lines, file names, help pages): its control
// bytes are shown as their glyphs, never obeyed by the console, so a listing holding
// ESC[2J or a CR cannot clear or move the screen.
#pragma once

#include <cstdint>

#include "platform/console.h"

inline void putdata(char ch) {
    const auto byte = static_cast<uint8_t>(ch);
    if (byte < 0x20 || byte == 0x7F)
        dosputglyph(ch);
    else
        dosputc(ch);
}
