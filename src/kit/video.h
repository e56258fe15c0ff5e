// Video output and windows: everything is drawn as characters and ANSI sequences
// through DOS character output; the cursor goes through the BIOS; video memory is
// only read (to save screens, read field text back and recolour).
#pragma once

#include <cstdint>

constexpr int UICOLOR_COUNT = 23;
constexpr int SCREEN_SAVE_BYTES = 4000;  // a savescreen buffer: 2000 cells

struct screenstate {
    uint16_t segment;  // B000h for mode 7, else B800h
    uint8_t adapter;   // 0 monochrome, 1 colour without EGA BIOS, 2 EGA/VGA
    uint8_t colour;    // the colour UI set is used
    uint8_t snow;      // class 1: reads would wait for display enable
    uint8_t box;       // frames are drawn (cleared by BOX=N)
    uint8_t cachebg;   // background last sent to the console (0-7)
    uint8_t cachefg;   // foreground last sent to the console (0-15)
};
extern screenstate video;

// The 23 UI colours every screen draws with, and the two sets they come from.
extern uint8_t uicolors[UICOLOR_COUNT];
extern uint8_t colorset[UICOLOR_COUNT];
extern uint8_t monoset[UICOLOR_COUNT];
extern const uint8_t defaultcolors[UICOLOR_COUNT];
extern const uint8_t defaultmono[UICOLOR_COUNT];

// Path of ZADOR.CLR (filled by the start-up through sysfile before kitinit).
extern char clrpath[66];

// One record of printlist.
struct printitem {
    uint8_t col;
    uint8_t row;
    const char* text;
    uint8_t attr;
};

void videoinit();
void readcolors();

void sgrattr(uint8_t attr);
void printat(int col, int row, const char* text, uint8_t attr);
void printcur(int col, int row, const char* text, uint8_t attr);
void printcenter(int row, const char* text, uint8_t attr);
void printlist(const printitem* items, int count);
void printvert(int col, int row, const char* text, uint8_t attr);

void drawbox(int left, int top, int right, int bottom, uint8_t attr, int style);
void clearbox(int left, int top, int right, int bottom, uint8_t attr);
void openbox(int left, int top, int right, int bottom, uint8_t attr, int style);
void clearscreen();
void clsattr(uint8_t attr);

void cursorat(int col, int row);
int cursorcol();
int cursorrow();
void cursorshape(int shape);  // 0 hidden, 1 underline, 2 block, 3 lower half (insert)
int getshape();               // 0-3, or -1 when the lines match no shape of the class

void savescreen(uint8_t* buffer);  // SCREEN_SAVE_BYTES bytes
void restorescreen(const uint8_t* buffer);
void savecells(int col, int row, uint8_t* buffer, int n);           // 2n bytes and a NUL
void recolor(int col, int row, char* buffer, uint8_t attr, int n);  // n + 1 bytes
void recolorbox(int left, int top, int right, int bottom, uint8_t attr);
void scrollup(int left, int top, int right, int bottom, uint8_t attr);

int celloffset(int col, int row);
void putcell(int offset, char ch);
void putcellattr(int offset, char ch, uint8_t attr);
void inschar(int col, int row, char ch, int n);
void delchar(int col, int row, char fill, int n);
