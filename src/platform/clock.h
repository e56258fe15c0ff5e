// The one clock the program reads: the system's local time, or a clock a test sets.
#pragma once

#include "platform/dos.h"

void clocknow(dosdatetime* out);
void clockset(const dosdatetime& when);  // freeze the clock at this time (tests)
void clockadvance(unsigned hundredths);  // move a frozen clock on
void clockreal();                        // back to the system clock
bool clockfrozen();
