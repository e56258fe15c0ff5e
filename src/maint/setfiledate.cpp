/*
 * Opens the file at foundpath, reads its stamp to get the time of day and writes that back with
 * the new date.
 */
#include "maint/setfiledate.h"

#include "hostcfg/lookup.h"
#include "platform/dos.h"

int setfiledate(uint16_t date) {
    const int handle = dosopen(foundpath, OPEN_READWRITE | SHARE_DENYNONE);
    if (handle < 0) return -1;
    uint16_t olddate = 0;
    uint16_t time = 0;
    const bool stamped =
        dosgetftime(handle, &olddate, &time) == 0 && dossetftime(handle, date, time) == 0;
    // The handle is closed even when stamping failed.
    const bool closed = dosclose(handle) == 0;
    return stamped && closed ? 0 : -1;
}
