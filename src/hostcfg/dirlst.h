// DIR.LST, the host's list of a conference's file directories: fixed 96-byte records, one
// per DIR (listing path, attached subdirectory, description, sort order), and the count of
// records per conference.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostcfg/datafile.h"

constexpr unsigned DIRLST_RECSIZE = 96;
constexpr unsigned DIRLST_PATHOFS = 0, DIRLST_PATHLEN = 30;
constexpr unsigned DIRLST_SUBDIROFS = 30, DIRLST_SUBDIRLEN = 30;
constexpr unsigned DIRLST_DESCROFS = 60, DIRLST_DESCRLEN = 35;
constexpr unsigned DIRLST_SORTOFS = 95;

// Sort orders.
enum : uint8_t {
    SORT_NONE = 0,
    SORT_NAMEUP = 1,
    SORT_DATEUP = 2,
    SORT_NAMEDOWN = 3,
    SORT_DATEDOWN = 4,
};

struct dirrec {
    char path[31];    // listing file path and name
    char subdir[31];  // attached disk subdirectory
    char descr[36];
    uint8_t sort;
};

// Number of DIR.LST records per conference, 0 to highconf.
extern int16_t dircounts[MAXCONF + 1];

// Fill `count` zeroed records from the DIR.LST at `path` (trailing blanks kept). A file
// that does not open leaves them blank; reading stops quietly at end of file, and a
// trailing fragment reads as a record whose missing bytes are blank.
void readdirlst(dirrec* records, int count, const char* path);

// Record `index` (from 0) of the DIR.LST at `path`: 0, or -1 when the file could not be
// opened or read (reported through the retry policy). A record the file does not hold
// reads as a blank one, a trailing fragment as dirfromraw reads it.
int readdirrecord(const char* path, uint32_t index, dirrec* rec);

// While a dirwalk lives, readdirrecord reads a window of records at a time, so that a
// command visiting every DIR opens each DIR.LST once per window rather than once per DIR.
// The window holds what the file held when it was read; writedirlst drops it.
struct dirwalk {
    dirwalk();
    ~dirwalk();
    dirwalk(const dirwalk&) = delete;
    dirwalk& operator=(const dirwalk&) = delete;
};

// Replace the DIR.LST at `path` with the first `count` records; records whose path is
// blank are not written (trailing blanks of each path are removed in memory). -1 when the
// file could not be created (the old file then stays), else 0.
int writedirlst(dirrec* records, int count, const char* path);

// Convert one DIR.LST record of `length` bytes (96, or fewer for a trailing fragment,
// whose missing bytes read as blanks and a missing sort byte as 0). Texts end early at a
// NUL; trailing blanks are kept.
void dirfromraw(const uint8_t* raw, unsigned length, dirrec* rec);

// Whole records in the DIR.LST at `path`: its size divided by 96, 0 when no ordinary file
// of that name exists or the path is empty (at most 32767).
int16_t countdirlst(const char* path);

// Start-up: dircounts for every conference from 0 to highconf (all 0 without a table).
void filldircounts();
