// Helpers of the scrolled lists: page arithmetic and the position scale on column 79.
#pragma once

#include <cstdint>

constexpr int SCALE_MAXSIZE = 22;

struct scalestate {
    int size;                      // track length - 1
    uint8_t fill;                  // track character
    int startrow;                  // first track row; the up arrow is one row above
    char text[SCALE_MAXSIZE + 4];  // up arrow, size + 1 fill characters, down arrow, NUL
};
extern scalestate scale;

// Moves row/top/column by keystate; nonzero when the page must be redrawn.
int scrollpos(int* row, int* top, int* column, int count, int columns, int visible);
void scaleinit(int size, uint8_t fill, int startrow);
void scaleshow(long position, long last);
