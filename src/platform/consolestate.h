// What the console backends share: video memory of page 0 with the BIOS cursor.
#pragma once

#include <cstdint>

#include "platform/console.h"

constexpr uint8_t BLANK_ATTR = 0x07;

struct videostate {
    videostate() { blank(BLANK_ATTR); }

    uint8_t cells[VIDEO_BYTES];
    int col = 0;
    int row = 0;
    uint8_t shapestart = 0x06;
    uint8_t shapeend = 0x07;

    uint8_t* cell(int c, int r) { return cells + (r * SCREEN_COLS + c) * 2; }
    const uint8_t* cell(int c, int r) const { return cells + (r * SCREEN_COLS + c) * 2; }
    void blank(uint8_t attr);  // every cell a blank in attr
};
