/*
 * Reads keys while keeping the clock and status field current: getkey blocks until a key arrives,
 * keyready only polls, and both run idlestep first.
 */
#include "kit/keys.h"

#include "kit/frame.h"
#include "platform/console.h"
#include "platform/multitask.h"

namespace {

void idlestep(int withclock) {
    if (withclock && secondtick()) showclock();
    if (kbchanged()) showstatus();
}

}  // namespace

int getkey(int* isext, int withclock) {
    while (!bioskeyavail()) {
        idlestep(withclock);
        mtyield();
        // Tested again because a key may have arrived during the idle work; waiting then would
        // delay it.
        if (!bioskeyavail()) consolewait();
    }
    uint16_t key = bioskeyread();
    uint8_t ascii = key & 0xFF;
    // A zero low byte marks an extended key, whose scan code is in the high byte.
    if (ascii == 0) {
        *isext = 1;
        return key >> 8;
    }
    *isext = 0;
    return ascii;
}

int keyready(int withclock) {
    idlestep(withclock);
    return bioskeyavail() ? 1 : 0;
}
