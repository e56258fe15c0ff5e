#include "listops/escpoll.h"

#include <cstdint>

#include "listing/escpressed.h"
#include "platform/console.h"

int escpoll() {
    if (!consoleisterminal()) return escpressed();
    static uint32_t lasttick = UINT32_MAX;
    const uint32_t tick = biosticks();
    if (tick == lasttick) return 0;
    lasttick = tick;
    return escpressed();
}
