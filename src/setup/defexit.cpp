#include "setup/defexit.h"

#include <cstring>

#include "hostcfg/defaults.h"
#include "kit/asksave.h"
#include "kit/fields.h"
#include "setup/savefailed.h"

void defexit() {
    if (std::memcmp(&defrec, &defsaved, sizeof defrec) == 0) return;
    switch (asksave("Exit TLVFiler Defaults Screen")) {
        case 'Y':
            // defsaved mirrors the file, so it takes the new values only once they are
            // there; after a failed save the operator is back in the screen with them.
            if (savedefaults(&defrec) != 0) {
                savefailed(defpath);
                keystate = KS_NONE;
                return;
            }
            defsaved = defrec;
            keystate = KS_ESC;
            return;
        case 'A':
            keystate = KS_ESC;
            return;
        default:
            keystate = KS_NONE;
            return;
    }
}
