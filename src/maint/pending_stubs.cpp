// TEMPORARY: the viewer and the DIR.LST editor are not in yet; until they are, their keys
// in the listing editor only beep. This file goes when they land.
#include "kit/sound.h"
#include "setup/direditor.h"
#include "viewers/viewfile.h"

void viewfile(const char*, const char*, const char*) {
    beep();
}

void direditor(int, int) {
    beep();
}
