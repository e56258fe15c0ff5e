/*
 * Deletes a file if findentry finds it, then creates it empty on request; an absent file is no
 * error.
 */
#include "maint/zerofile.h"

#include "listing/findentry.h"
#include "platform/dos.h"

int zerofile(const char* path, bool zerobyte) {
    if (findentry(path) >= 0 && dosdelete(path) != 0) return -1;
    if (!zerobyte) return 0;
    const int handle = doscreate(path, OPEN_WRITE, 0);
    if (handle < 0) return -1;
    return dosclose(handle) == 0 ? 0 : -1;
}
