/*
 * Runs opens, creates, reads and writes under the retry policy of retrying, so that callers see
 * only the final outcome. A successful open records its path under the handle, and the later calls
 * look it up there to tell retrying which file is meant. Closing makes one attempt and leaves a
 * failure to closefailure.
 */
#include "fileio/checked.h"

#include <cstdio>

#include "fileio/faultinject.h"
#include "fileio/retrying.h"

namespace {

constexpr uint16_t DOSERR_READPASTEOF = 40;

}  // namespace

int chkopen(const char* path, int mode) {
    int handle = -1;
    if (!retrying(path, OP_OPENING, [&] { return (handle = dosopen(path, mode)) >= 0; })) return -1;
    sethandlepath(handle, path);
    return handle;
}

// A single attempt without the retry policy, but the path is still recorded for later checked
// calls.
int namedopen(const char* path, int mode) {
    const int handle = dosopen(path, mode);
    if (handle >= 0) sethandlepath(handle, path);
    return handle;
}

int chkcreate(const char* path, int mode, int attr) {
    int handle = -1;
    if (!retrying(path, OP_OPENING, [&] { return (handle = doscreate(path, mode, attr)) >= 0; }))
        return -1;
    sethandlepath(handle, path);
    return handle;
}

int chkread(int handle, void* buf, unsigned n) {
    int got = -1;
    const bool done = retrying(pathofhandle(handle), OP_READING, [&] {
        got = dosread(handle, buf, n);
        // A short count at the end of the file is a success.
        return got >= 0 && (static_cast<unsigned>(got) == n || lasterror == DOSERR_READPASTEOF);
    });
    return done ? got : -1;
}

int chkwrite(int handle, const void* buf, unsigned n) {
    const bool done = retrying(pathofhandle(handle), OP_WRITING,
                               [&] { return doswrite(handle, buf, n) == static_cast<int>(n); });
    return done ? 0 : -1;
}

int chkclose(int handle) {
    char path[HANDLEPATH_SIZE];
    // Copied first, because closefailure needs the path after the handle has been given up.
    std::snprintf(path, sizeof path, "%s", pathofhandle(handle));
    if (injectedfault()) {
        dosdiscard(handle);
    } else if (dosclose(handle) == 0) {
        return 0;
    }
    return closefailure(path);
}
