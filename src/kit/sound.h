// Speaker tones and delays.
#pragma once

void tone(unsigned frequency, unsigned hundredths);
void beep();  // 300 Hz for 0.2 seconds: the answer to an invalid key
void delaycs(unsigned hundredths);
