/*
 * Reads a key only when one is waiting; other keys are consumed too.
 */
#include "listing/escpressed.h"

#include "kit/frame.h"
#include "kit/keys.h"

int escpressed() {
    if (!keyready(clockflag)) return 0;
    int isext = 0;
    const int key = getkey(&isext, clockflag);
    return key == KEY_ESC && !isext ? 1 : 0;
}
