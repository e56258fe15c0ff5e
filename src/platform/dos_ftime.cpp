// File date and time through a handle, as DOS packed local time.
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos.h"
#include "platform/dos_dates.h"
#include "platform/dos_errors.h"
#include "platform/dos_handles.h"

int dosgetftime(int handle, uint16_t* date, uint16_t* time) {
    doshandle* h = doshandleof(handle);
    if (h == nullptr) return -1;
    struct stat st {};
    if (fstat(h->fd, &st) != 0) return dosfailerrno(errno, diskdir::reading);
    uint16_t d = 0, t = 0;
    dospackdate(h->timeset ? h->mtime : st.st_mtime, &d, &t);
    if (date != nullptr) *date = d;
    if (time != nullptr) *time = t;
    return 0;
}

int dossetftime(int handle, uint16_t date, uint16_t time) {
    doshandle* h = doshandleof(handle);
    if (h == nullptr) return -1;
    time_t when = dosunpackdate(date, time);
    timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    if (futimens(h->fd, times) != 0) return dosfailerrno(errno, diskdir::writing);
    // Writes after this would move the time on; the close puts it back.
    h->timeset = true;
    h->timemoved = false;
    h->mtime = when;
    return 0;
}
