// The colour chooser's pieces: the sample listing, its colour regions and their map, the
// palette picker and the cursor moves shared by the sample and the palette.
#pragma once

#include <cstdint>

#include "kit/video.h"
#include "platform/console.h"

constexpr int SAMPLE_LINES = 20;
extern const printitem samplelist[SAMPLE_LINES];

// A rectangle of the sample and the index of its colour in defrec.colors.
struct colorregion {
    uint8_t left, top, right, bottom;
    uint8_t color;
};
constexpr int REGION_COUNT = 15;
extern const colorregion colorregions[REGION_COUNT];

// The colour index of every screen cell; cells outside all regions hold 0.
extern uint8_t regionmap[SCREEN_ROWS][SCREEN_COLS];

// Fill the map from the regions and recolour each region with its colour from defrec.
void paintregions();

// Palette position of attribute a: column 30 + (a AND 15), row 9 + (a >> 4).
constexpr int PALETTE_LEFT = 30, PALETTE_RIGHT = 45;
constexpr int PALETTE_TOP = 9, PALETTE_BOTTOM = 16;

// Pick a new colour for the region under col,row from the palette; Esc keeps the old one.
void colorpicker(int col, int row);

// Move col,row by the extended key `key` within the area, wrapping at its edges.
void movecursor(int key, int top, int bottom, int left, int right, int* col, int* row);
