/*
 * Range-checks a typed number in two calls: phase 1 stores the variable's value in kept, and the
 * later call puts it back if the number is refused. Phase 1 must therefore run first for each
 * question, since kept is shared by them all.
 */
#include "setup/numberrange.h"

#include <cstring>

#include "kit/fields.h"
#include "kit/forms.h"
#include "kit/sound.h"

namespace {

int32_t kept = 0;  // the value the question had before this edit

int32_t variablevalue(const quest& q) {
    if (q.type == 'L') {
        int32_t value;
        std::memcpy(&value, q.variable, sizeof value);
        return value;
    }
    int16_t value;
    std::memcpy(&value, q.variable, sizeof value);
    return value;
}

void setvariable(const quest& q, int32_t value) {
    if (q.type == 'L') {
        std::memcpy(q.variable, &value, sizeof value);
        return;
    }
    const auto narrow = static_cast<int16_t>(value);
    std::memcpy(q.variable, &narrow, sizeof narrow);
}

}  // namespace

int16_t numberrange(int16_t phase, int32_t low, int32_t high) {
    const quest& q = *formq;
    if (phase == 1) {
        kept = variablevalue(q);
        return 0;
    }
    // Compared at 32 bits, before any narrowing: 70000 would become 4464 as an int16_t and could
    // pass.
    const int32_t typed = textvalue(q.buffer);
    if (typed >= low && typed <= high) return 0;
    beep();
    setvariable(q, kept);
    initvar(q.type, q.variable, q.width, q.buffer);
    return -1;
}
