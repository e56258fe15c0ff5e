#include "maint/filemaintpass.h"

#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/applymarks.h"
#include "maint/dupcheck.h"

void finishpass() {
    // A stop asked for at an earlier pause (another pass, another command) must not
    // silently leave this pass's listings unsorted.
    outabort = 0;
    outlines = 0;
    if (dupcheckflag != 0) dupcheck();
    runworklist();
    outlines = 99;  // forces the pause of the next message
    showline("", 0);
}
