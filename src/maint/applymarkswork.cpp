/*
 * Appends formatted records to the open work list and cuts the last one off again, using the start
 * offset that addrecord returned.
 */
#include "maint/applymarkswork.h"

#include <cstdarg>
#include <cstdio>

#include "fileio/stream.h"
#include "listops/worklist.h"
#include "platform/dos.h"

int32_t addrecord(const char* format, ...) {
    if (chkferror(worklist) != 0) return -1;
    const int32_t at = streamtell(worklist);
    va_list args;
    va_start(args, format);
    // A record longer than 255 characters is cut to fit.
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    streamputs(text, worklist);
    return chkferror(worklist) == 0 && at >= 0 ? at : -1;
}

void droprecord(int32_t at) {
    // Writing nothing at a position cuts the file there.
    if (streamseek(worklist, at, 0) == 0) doswrite(streamhandle(worklist), "", 0);
}
