// TEMPORARY: the DIR.LST editor is not in yet; until it is, F2 in the listing editor only
// beeps. This file goes when it lands.
#include "kit/sound.h"
#include "setup/direditor.h"

void direditor(int, int) {
    beep();
}
