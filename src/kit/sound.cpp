#include "kit/sound.h"

#include "platform/console.h"

void tone(unsigned frequency, unsigned hundredths) {
    speakertone(frequency, hundredths);
}

void beep() {
    tone(300, 20);
}

// A sleep, not the calibrated busy loop a DOS machine needed.
void delaycs(unsigned hundredths) {
    consolesleep(hundredths);
}
