// The loop every checked operation runs: the unchecked call until it succeeds or the
// retry policy gives up.
#pragma once

#include "fileio/faultinject.h"
#include "fileio/fileerror.h"

// `attempt` returns true on success; `path` names the file in the error window.
template <class Attempt>
bool retrying(const char* path, const char* opname, Attempt attempt) {
    int count = 0;
    for (;;) {
        if (!injectedfault() && attempt()) return true;
        count = fileerror(count, path, opname);
        if (count < 0) return false;
    }
}
