// Validation of the numeric questions of the defaults pages: a number that does not fit
// its setting is refused (a beep, the old value shown again, the question asked again)
// rather than cut to the variable's bits.
#pragma once

#include <cstdint>

// The validation-routine body for the question in formq (type I or L): phase 1 keeps the
// value, phase 0 refuses a typed value outside low..high with -1.
int16_t numberrange(int16_t phase, int32_t low, int32_t high);
