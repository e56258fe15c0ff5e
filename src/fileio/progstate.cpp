#include "fileio/progstate.h"

#include "platform/console.h"

uint8_t batchmode = 0;
uint16_t retrylimit = RETRY_UNLIMITED;
uint8_t exitcode = 0;

// Without a terminal the program runs switches only; the console's kind also tells for
// the work a batch run does before its switches.
void batchfailed() {
    if (batchmode != 0 || consolebackend() == consolekind::batch) exitcode = 1;
}
