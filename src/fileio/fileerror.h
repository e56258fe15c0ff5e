// The retry policy of the checked file operations and its error window.
#pragma once

#include <cstddef>

#include "platform/dos.h"

// The path a checked open last opened on each handle; read and write failures name
// the file from here. Longer paths are cut.
constexpr size_t HANDLEPATH_SIZE = 128;
extern char handlepath[DOS_MAXHANDLES][HANDLEPATH_SIZE];

// Remember `path` for `handle` (ignored for handles outside 0-20).
void sethandlepath(int handle, const char* path);
// The remembered path of `handle`, or "" for a handle outside 0-20.
const char* pathofhandle(int handle);

// Operation words of the error window.
extern const char* const OP_OPENING;  // "Opening"
extern const char* const OP_READING;  // "Reading"
extern const char* const OP_WRITING;  // "Writing"

// One step of the retry policy after a failed unchecked call (lasterror/erraction set).
// Returns the new retry count (retry the call), or -1 to give up.
int fileerror(int count, const char* path, const char* opname);

// A close that failed after every write had succeeded: the new content could not be
// put in place and the old file stays. It cannot be retried, so it is shown as a
// writing failure that is not retryable (under /RETRY: the forced abort). Returns -1.
int closefailure(const char* path);

// The error window's two lines (the message and the path) as plain lines of a run without
// a terminal, where no window is seen.
void errreport(const char* path, const char* opname);

// The error window: 0 retry (countdown ran out, or a key after "press any key"), -1 Esc.
int errwindow(const char* path, const char* opname, int countdown);

// The text of lasterror, or prefix + ": " + text; in a static 80-byte buffer.
const char* errtext(const char* prefix);
