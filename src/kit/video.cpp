/*
 * Keeps the display state and turns attribute bytes into ANSI colour sequences. videoinit starts
 * from the monochrome values and replaces them when the BIOS reports another mode than 7. sgrattr
 * compares an attribute with the colours last sent, cached in video, and sends the difference, so
 * colours sent by another way would leave the cache wrong.
 */
#include "kit/video.h"

#include "platform/console.h"

screenstate video{};

uint8_t uicolors[UICOLOR_COUNT];
uint8_t colorset[UICOLOR_COUNT];
uint8_t monoset[UICOLOR_COUNT];

const uint8_t defaultcolors[UICOLOR_COUNT] = {
    0x01, 0x03, 0x0C, 0x04, 0x0E, 0x0A, 0x3E, 0x4E, 0x07, 0x30, 0x0A, 0x03,
    0x4F, 0x07, 0x60, 0x20, 0x2F, 0x2E, 0x20, 0x4F, 0x0F, 0x70, 0x0F,
};
const uint8_t defaultmono[UICOLOR_COUNT] = {
    0x07, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x08, 0x78, 0x0F, 0x07,
    0x70, 0x07, 0x70, 0x70, 0x70, 0x70, 0x70, 0x07, 0x0F, 0x70, 0x7F,
};

void videoinit() {
    video.segment = 0xB000;
    video.adapter = 0;
    video.colour = 0;
    video.snow = 0;
    int mode = biosvideomode();
    if (mode != 7) {
        video.segment = 0xB800;
        video.adapter = 1;
        video.snow = 1;
        // Modes 0 and 2 are the BIOS's grey text modes.
        video.colour = (mode != 0 && mode != 2) ? 1 : 0;
        if (biosegapresent()) {
            video.snow = 0;
            video.adapter = 2;
        }
    }
    video.box = 1;
}

// Only the parts that change are sent: a reset only when the background changes or a
// bright foreground has to be dimmed. Bit 7 (blink) is outside the model and ignored.
void sgrattr(uint8_t attr) {
    // ANSI numbers red 1 and blue 4, the attribute byte the other way round, so index 1 gives '4'.
    static const char digit[] = "04261537";
    int bg = (attr >> 4) & 0x07;
    int fg = attr & 0x0F;
    if (bg == video.cachebg && fg == video.cachefg) return;
    char seq[16];
    int n = 0;
    seq[n++] = '\033';
    seq[n++] = '[';
    if (bg != video.cachebg || (video.cachefg > 7 && fg <= 7)) {
        seq[n++] = '0';
        seq[n++] = ';';
        video.cachebg = 0;
        video.cachefg = 7;
    }
    if (bg != video.cachebg && bg != 0) {
        seq[n++] = '4';
        seq[n++] = digit[bg];
        seq[n++] = ';';
        video.cachebg = static_cast<uint8_t>(bg);
    }
    if (fg != video.cachefg) {
        if (fg > 7) {
            seq[n++] = '1';
            seq[n++] = ';';
        }
        seq[n++] = '3';
        seq[n++] = digit[fg & 7];
        video.cachefg = static_cast<uint8_t>(fg);
    } else if (seq[n - 1] == ';') {
        // Going from 0x1F to 0x07 needs the reset alone, so its separator is dropped and ESC[0m is
        // sent.
        --n;
    }
    seq[n++] = 'm';
    seq[n] = '\0';
    dosputs(seq);
}
