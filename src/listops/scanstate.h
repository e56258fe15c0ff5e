// The state one run of the duplicate/missing scan shares between its steps.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "fileio/bfile.h"
#include "listops/dupscan.h"
#include "listops/seenpath.h"

extern const char* const REPORT_NAME;    // "ANALYSIS.RPT"
extern const char* const PATHLIST_NAME;  // "TLVPATHS.LST"

constexpr size_t MAX_DIRECTORIES = 65536;            // directory numbers fit the record's word
constexpr size_t MAX_LISTINGS = 65536;               // so do the numbers of the listings read
constexpr size_t PATH_MAX_CHARS = PATHREC_SIZE - 2;  // longest download path kept, without its "\"

struct scanstate {
    int pathhandle = -1;                 // TLVPATHS.LST
    std::vector<std::string> paths;      // its records' strings, by directory number
    bfile report{};                      // ANALYSIS.RPT
    std::vector<std::string> longpaths;  // download path lines too long for a record
    std::vector<scanlisting> listings;   // the listings read, by number
    seentable seen;
    std::vector<size_t> included;  // the conferences chosen
    int count = 0;                 // scan records stored
    int diskcount = 0;             // D: the first listing-entry record
    // The directory each of `paths` names (its dirkey), to know a path listed again.
    std::unordered_set<std::string> pathkeys;
};

extern scanstate scan;

// One formatted piece of the report (bputs), its control bytes other than CR LF written
// as "?"; 0, or -1 when the write failed.
int reportf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Store one scan record at the end; marks the busy indicator "*" when it went to the swap
// file and advances it. 0, or non-zero when refused.
int storescan(const scanrec& rec);

// Sort the disk-file records, then the listing-entry records, by name; -1 on Esc.
int sortscan();

// The content pass over the directories walked, after a complete scan: DUPECONT.RPT.
// 0, or -1 when its report could not be written.
int comparecontents();

// The four analyses, each its report section; -1 (outabort set) on Esc or a write error.
int missingfromdisk();
int duplicatesondisk();
int missingfromlistings();
int duplicatesinlistings();
