// Key reading with the idle work of the bottom frame row (clock, status field).
#pragma once

#include <cstdint>

// BIOS scan codes of the extended keys the program acts on.
enum : int {
    KEY_ALTR = 0x13,
    KEY_ALTI = 0x17,
    KEY_ALTD = 0x20,
    KEY_F1 = 0x3B,
    KEY_F2 = 0x3C,
    KEY_F10 = 0x44,
    KEY_HOME = 0x47,
    KEY_UP = 0x48,
    KEY_PGUP = 0x49,
    KEY_LEFT = 0x4B,
    KEY_RIGHT = 0x4D,
    KEY_END = 0x4F,
    KEY_DOWN = 0x50,
    KEY_PGDN = 0x51,
    KEY_INS = 0x52,
    KEY_DEL = 0x53,
    KEY_CTRLEND = 0x75,
    KEY_CTRLPGDN = 0x76,
    KEY_CTRLPGUP = 0x84,
};

// ASCII keys with a meaning of their own.
enum : int {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESC = 27,
};

int getkey(int* isext, int showclock);  // ASCII code, or the scan code with *isext = 1
int keyready(int showclock);            // nonzero when a key waits (it stays queued)
