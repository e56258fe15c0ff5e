#include "listops/escpoll.h"

#include <cstdint>

#include "listing/escpressed.h"
#include "platform/console.h"

int escpoll() {
    // Without a terminal (from cron) nobody types and nothing is drawn: only a key left in
    // the queue can be read, so the clock and status line are not brought up to date for
    // each of a million records.
    if (consolebackend() == consolekind::batch) return bioskeyavail() ? escpressed() : 0;
    if (!consoleisterminal()) return escpressed();
    static uint32_t lasttick = UINT32_MAX;
    const uint32_t tick = biosticks();
    if (tick == lasttick) return 0;
    lasttick = tick;
    return escpressed();
}
