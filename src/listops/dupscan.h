// "Scan for Duplicate/Missing Files": compares the files the listings of the conferences
// chosen in scanconfs announce with the files in their download directories, and writes
// ANALYSIS.RPT. The menu action and the /SCAN switch.
#pragma once

#include <cstddef>
#include <cstdint>

// One scan record in the record store: disk files first (0 to D-1), then listing entries.
struct scanrec {
    uint8_t kind;  // 0 disk file, 1 listing entry
    char name[13];
    uint16_t date;  // packed date
    int32_t size;
    // Disk file: directory number in the path list. Listing entry: the number of the
    // listing it came from in the scan's table of listings read (scanlisting), which holds
    // its conference and DIR number whole, so no DIR number is cut to a byte.
    uint16_t where;
} __attribute__((packed));
static_assert(sizeof(scanrec) == 22);
static_assert(offsetof(scanrec, name) == 1);
static_assert(offsetof(scanrec, date) == 14);
static_assert(offsetof(scanrec, size) == 16);
static_assert(offsetof(scanrec, where) == 20);

constexpr size_t PATHREC_SIZE = 32;  // one record of the path list TLVPATHS.LST

void dupscan();

// The word after /SCAN on the command line (";SAME": compare file contents too), or null.
extern const char* scanword;

// A listing the scan read: where its entries came from.
struct scanlisting {
    uint8_t conf;
    uint16_t dir;
};

// Append a 32-byte block to the path list unless a record naming the same directory is
// already there (compared ignoring case and a final backslash): 0 when present or
// written, -1 when the write failed.
int addpath(const char* block);

// The three collecting steps of the scan: 0 done, -1 failure or Esc.
int scanconfig();
int scandisk();
int scanlistings();
