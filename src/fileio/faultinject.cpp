/*
 * Keeps a countdown of planned failures that the retry loop consults before each attempt, plus a
 * size limit for buffer allocations.
 */
#include "fileio/faultinject.h"

#include "fileio/critical.h"
#include "platform/dos.h"

namespace {

int pending = 0;
int skipping = 0;
uint16_t fault_error = 0;
uint8_t fault_action = 0;
uint8_t fault_crit = 0;
size_t largestblock = 0;

}  // namespace

void injectfaults(int count, uint16_t error, uint8_t action, uint8_t crit, int skip) {
    pending = count > 0 ? count : 0;
    skipping = skip > 0 ? skip : 0;
    fault_error = error;
    fault_action = action;
    fault_crit = crit;
}

void clearfaults() {
    pending = 0;
    skipping = 0;
}

int faultsleft() {
    return pending;
}

bool injectedfault() {
    if (pending == 0) return false;
    // Skips are used up first: with skip 1 and count 2, the first call runs, the next two fail and
    // the fourth runs.
    if (skipping > 0) {
        --skipping;
        return false;
    }
    --pending;
    lasterror = fault_error;
    erraction = fault_action;
    // mapcritical adds critcode to its base only for this error.
    if (fault_error == DOSERR_CRITICAL) critcode = fault_crit;
    return true;
}

void limitblocks(size_t largest) {
    largestblock = largest;
}

bool blockallowed(size_t size) {
    return largestblock == 0 || size <= largestblock;
}
