// DOS file services on Linux: drives mapped by TLVDRIVE_x, DOS path syntax,
// case-insensitive names, 8.3 directory search, DOS handles 5-20, sharing modes
// as advisory locks, and DOS extended error codes in lasterror/erraction/critcode.
//
// Paths are DOS paths: an optional "X:", "\" or "/" as separators, "." and "..",
// relative to the drive's current directory. Every component must be a DOS 8.3 name
// (letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~); anything else, a path longer
// than 127 characters, a directory part longer than 63, or ".." above the root gives
// error 3, an unmapped drive 15.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Extended error state of the last failed call.
extern uint16_t lasterror;
extern uint8_t erraction;  // 1 retry, 2 delayed retry, 3 and above not retryable
extern uint8_t critcode;   // critical-error code 0-12 of the last call failed with 83

// The layer's own error code (not retryable): a symbolic link leads to a file on no mapped
// drive, and the program writes, copies and re-dates only files of its drives.
constexpr uint16_t DOSERR_LINKOUT = 55;

// Open mode byte: bits 0-1 access, bits 4-6 sharing.
enum : int {
    OPEN_READ = 0x00,
    OPEN_WRITE = 0x01,
    OPEN_READWRITE = 0x02,
    SHARE_DENYALL = 0x10,
    SHARE_DENYWRITE = 0x20,
    SHARE_DENYREAD = 0x30,
    SHARE_DENYNONE = 0x40,
    // The layer's own flags, never seen by DOS. A symbolic link at the path of a create
    // is written through to its file on a drive (refused with 55 when it leads off the
    // drives); one of the program's own outputs (a backup, a report, a colorized copy, a
    // swap file) replaces the link itself instead.
    OPEN_OWNFILE = 0x08,
    // An open for reading of a file about to be copied elsewhere follows a link only to
    // a file on a drive, as every open for writing does.
    OPEN_INDRIVES = 0x80,
};

// File attributes as DOS reports them.
enum : uint8_t {
    ATTR_READONLY = 0x01,
    ATTR_HIDDEN = 0x02,
    ATTR_SYSTEM = 0x04,
    ATTR_VOLUME = 0x08,
    ATTR_DIRECTORY = 0x10,
    ATTR_ARCHIVE = 0x20,
};

constexpr int DOS_MAXHANDLES = 21;  // handles 0-20; 0-4 are the standard devices
constexpr int DOS_FIRSTHANDLE = 5;  // the first handle a file gets
constexpr int DOS_MAXPATH = 128;    // a path of at most 127 characters and its NUL
constexpr int DOS_MAXDIR = 64;      // a current directory of at most 63 characters and its NUL

// Unchecked handle operations: on failure they return -1 and fill lasterror/erraction.
// A successful dosopen (also inside doscreate and dosappend) sets lasterror to 0.
int dosopen(const char* path, int mode);
// Creating a file writes a hidden temporary file beside it that dosclose renames over
// the target; after a failed or short write on the handle, dosclose discards it and
// the old file stays. Until then a dosopen of the path reaches the new content.
int doscreate(const char* path, int mode, int attr);
// Open, or create when the file does not exist; positioned after the last byte that
// is not Ctrl-Z (offset 0 for an empty or all-Ctrl-Z file).
int dosappend(const char* path, int mode);
int dosclose(int handle);
// Close a handle and give up what a create on it would have replaced: the old file (or
// none) stays as it was. On other handles the same as dosclose.
int dosdiscard(int handle);
int32_t dosseek(int handle, int32_t offset, int whence);  // whence 0 start, 1 current, 2 end
// The size the handle's file had when dosopen opened it (taken by the check that it is an
// ordinary file, so no further call), or for another handle its size now, without moving
// the pointer; -1 for a size past 32 bits or a failure.
int32_t dosopenedsize(int handle);
int dosread(int handle, void* buf, unsigned n);         // count; short count sets lasterror 40
int doswrite(int handle, const void* buf, unsigned n);  // count; short count sets lasterror 39
void doserror();  // refresh lasterror/erraction from the platform's last failure

// Whole-file and directory operations: 0 success, -1 failure (lasterror set).
int dosdelete(const char* path);
int dosrename(const char* from, const char* to);  // same drive only (17); target must not exist
// The same, an existing file at `to` replaced in the one step (a read-only one is refused,
// as its delete would be): until then it keeps its bytes.
int dosreplace(const char* from, const char* to);
int dosmkdir(const char* path);
int dosgetftime(int handle, uint16_t* date, uint16_t* time);
int dossetftime(int handle, uint16_t date, uint16_t time);
int dosgetattr(const char* path, uint8_t* attr);

// Directory search into a program-owned 43-byte transfer area laid out as DOS's:
// bytes 0-20 search state, 21 attribute, 22 time, 24 date, 26 size, 30 name (13 bytes).
struct findarea {
    uint8_t reserved[21];
    uint8_t attrib;
    uint16_t time;
    uint16_t date;
    uint32_t size;
    char name[13];
} __attribute__((packed));
static_assert(sizeof(findarea) == 43);
static_assert(offsetof(findarea, attrib) == 21);
static_assert(offsetof(findarea, time) == 22);
static_assert(offsetof(findarea, date) == 24);
static_assert(offsetof(findarea, size) == 26);
static_assert(offsetof(findarea, name) == 30);

// Only 8.3 names of DOS characters are found, upper-cased, in name order. Normal files
// are always found; directories (10h) and system entries (04h) only when the mask asks.
int dosfindfirst(const char* pattern, int attrmask, findarea* area);  // 0 found, -1 none (18)
int dosfindnext(findarea* area);

// A directory resolved once for many finds of plain names in it (the existence check
// asks a few directories about thousands of names): `dir` is the DOS text that the paths
// begin with, empty or ending in "\", "/" or ":". dosfindin(folder, name) gives what
// dosfindfirst of `dir` followed by `name` gives, the name answered by the directory's
// index. A name with wildcards is searched for as dosfindfirst would.
struct dosfolder {
    std::string dir;       // the DOS text
    int code = 0;          // 0, or the DOS error that every find in it fails with
    std::string hostpath;  // the Linux directory
};
dosfolder dosopenfolder(const char* dir);
int dosfindin(const dosfolder& folder, const char* name, int attrmask, findarea* area);

// Current drive (0 = A) and directory.
int dosgetdrive();
int dossetdrive(int drive);           // 0, or -1 for an unmapped drive (15)
int dosgetcwd(int drive, char* buf);  // drive 0 = current, 1 = A; "DIR\SUB" without drive
                                      // or leading "\" into DOS_MAXDIR bytes
int doschdir(const char* path);       // that drive's current directory
bool dosdrivevalid(int drive);        // 0 = A

// Free and total space of a drive (0 = current, 1 = A), 64-bit bytes; -1 for an invalid drive.
int dosdiskfree(int drive, uint64_t* freebytes, uint64_t* totalbytes);

// DOS clock, local time (from clocknow, so tests may freeze it).
struct dosdatetime {
    int year, month, day, dayofweek;
    int hour, minute, second, hundredths;
};
void dosgetdatetime(dosdatetime* out);

// Environment lookup; null when not set.
const char* dosgetenv(const char* name);

// Translation of a DOS path to the Linux path it names: 0 and the path, or a DOS error code.
int dostolinux(const char* path, std::string& linuxpath);
// The reverse, for Linux paths from the environment (PATH): 0 and "X:\DIR\SUB" on the mapped
// drive with the longest matching root, or 3 when no drive holds it under DOS names.
int dosfromlinux(const char* linuxpath, std::string& dospath);

// Set up drives and current directories from TLVDRIVE_x and the working directory.
// Returns 0, or -1 with a message in `why` when the working directory is on no mapped
// drive or has no DOS name on it. May be called again; open handles stay open.
int dosinit(std::string& why);
