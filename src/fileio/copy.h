// Whole-file copy and append, in one block as large as free memory allows.
#pragma once

#include "fileio/contenthash.h"

// Results of copyfile and appendfile.
enum : int {
    COPY_DONE = 0,
    COPY_NOMEMORY = 3,
    COPY_READFAIL = 4,
    COPY_WRITEFAIL = 5,
    COPY_OPENFAIL = -1,
};

// Larger than a DOS segment: a files list of a thousand listings takes a quarter of the
// calls that 63 KB blocks need, for a quarter MB of memory.
constexpr unsigned COPY_MAXBLOCK = 256 * 1024;

// Flags of the copies: the copy ends before the source's first Ctrl-Z; dst is one of the
// program's own outputs (a backup, a report), so that a symbolic link there is replaced
// by the copy rather than written through.
enum : int {
    COPY_STOPCTRLZ = 1,
    COPY_OWNFILE = 2,
};

// Copy src to dst keeping the source's date and time. src equal to dst (same string) is
// done at once. A source that is a symbolic link is copied only when its file is on a
// drive.
int copyfile(const char* src, const char* dst, int flags);
// The same, the bytes written also added to `written`.
int copyhashed(const char* src, const char* dst, int flags, contenthash& written);
// Append src to the end of the existing dst; no date is copied.
int appendfile(const char* src, const char* dst, int flags);
// The same from a source that the caller opened for reading (with SHARE_DENYWRITE),
// `src` being its name; the handle is closed.
int copyfrom(int in, const char* src, const char* dst, int flags);
int appendfrom(int in, const char* src, const char* dst, int flags);

// A caller appending many files to one destination may hold it open between the appends
// (an open, a lock and a close less per file, and the bytes written a megabyte or more at
// a time): appendfile to that same path then goes to the held file. appendhold gives -1
// when the file cannot be opened or memory is short (appends then open it themselves);
// appendrelease writes what is pending and closes it, 0 or -1 when that failed (reported;
// the file then ends after the last whole file written). A failed append closes the held
// file too, which then holds the whole files appended before it that were written.
int appendhold(const char* dst);
int appendrelease();
