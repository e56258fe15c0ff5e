/*
 * Decides by one attribute lookup; an empty path or a failed lookup gives false.
 */
#include "listops/listingfile.h"

#include "platform/dos.h"

bool listingfile(const char* path) {
    uint8_t attr = 0;
    return path[0] != '\0' && dosgetattr(path, &attr) == 0 && (attr & ATTR_DIRECTORY) == 0;
}
