// TEMPORARY: stand-ins for the editor, the apply step and the DIR.LST editor until their
// own code is merged; removed as each one lands.
#include "maint/applymarks.h"
#include "maint/editlisting.h"
#include "setup/direditor.h"

uint8_t dupcheckflag = 0;

int editlisting(const char*, const char*, const char*, int, int) {
    return 0;
}

int applymarks(const dirrec&, const char*, int, int, bool) {
    return 0;
}

void direditor(int, int) {}
