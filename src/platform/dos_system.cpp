/*
 * Forwards clock and environment requests, tolerating a null argument in either.
 */
#include <cstdlib>

#include "platform/clock.h"
#include "platform/dos.h"

void dosgetdatetime(dosdatetime* out) {
    if (out != nullptr) clocknow(out);
}

const char* dosgetenv(const char* name) {
    return name == nullptr ? nullptr : std::getenv(name);
}
