/*
 * Sorts the scan records by name and writes the report's four sections from them. Disk files
 * occupy the records below scan.diskcount and listing entries those from there up to scan.count.
 * sortscan() must run first: the two missing-file analyses search the opposite part by halving,
 * and the two duplicate analyses compare only neighbours. Each analysis passes its results through
 * step(), so a failed write or Esc ends it with outabort set.
 */
#include <cstring>

#include "hostcfg/datafile.h"
#include "listing/busy.h"
#include "listing/listingdate.h"
#include "listing/records.h"
#include "listing/virtual.h"
#include "listops/escpoll.h"
#include "listops/scanstate.h"
#include "listops/showline.h"

namespace {

scanrec fetch(int index) {
    scanrec rec;
    virtfetch(index, &rec);
    return rec;
}

// By name; equal names by directory or listing number, so that the duplicate blocks of
// the report name their places in scan order.
int comparenames(const void* a, const void* b) {
    // Each record gets its own buffer, so that fetching the second cannot disturb the first during
    // the comparison.
    scanrec copya, copyb;
    const scanrec& ra = virtrecord(static_cast<const vslot*>(a), copya);
    const scanrec& rb = virtrecord(static_cast<const vslot*>(b), copyb);
    busytick();
    const int c = std::strcmp(ra.name, rb.name);
    return c != 0 ? c : static_cast<int>(ra.where) - static_cast<int>(rb.where);
}

// Whether `name` is among the `count` sorted records from `first`.
bool listedin(const char* name, int first, int count) {
    // The range still to search is lo up to but not including hi, so a count of 0 returns false at
    // once. With 5 records mid starts at 2; a name sorting after that one moves lo to 3, and mid
    // becomes 4.
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        scanrec copy;
        const int c = std::strcmp(name, virtrecord(slottab + first + mid, copy).name);
        if (c == 0) return true;
        if (c < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return false;
}

// The end of one record's work in an analysis: -1 with outabort set on a failed write or
// Esc.
int step(int written) {
    if (written != 0 || escpoll()) {
        outabort = 1;
        return -1;
    }
    return 0;
}

// For a listing entry, where indexes scan.listings; for a disk file, as in diskline(), it indexes
// scan.paths. Passing a record of the wrong kind would name an unrelated place.
int entryline(const scanrec& rec) {
    const scanlisting& from = scan.listings[rec.where];
    char date[DATETEXT_SIZE];
    return reportf("%-12.12s%9ld  %s  %-15.15sDIR: %d\r\n", rec.name, static_cast<long>(rec.size),
                   datetext(rec.date, date), conftab[from.conf].name, from.dir);
}

int diskline(const scanrec& rec) {
    char date[DATETEXT_SIZE];
    return reportf("%-12.12s%9ld  %s  %s\r\n", rec.name, static_cast<long>(rec.size),
                   datetext(rec.date, date), scan.paths[rec.where].c_str());
}

}  // namespace

int sortscan() {
    // The two parts are sorted separately, so that scan.diskcount remains the border between them.
    sortrecords(slottab, scan.diskcount, sizeof(vslot), comparenames, swaprecs);
    if (escpoll()) return -1;
    sortrecords(slottab + scan.diskcount, scan.count - scan.diskcount, sizeof(vslot), comparenames,
                swaprecs);
    return escpoll() ? -1 : 0;
}

int missingfromdisk() {
    if (step(reportf("\r\n\r\nFiles listed in DIR files but missing from Disk\r\n"
                     "-----------------------------------------------\r\n")) != 0)
        return -1;
    for (int b = scan.diskcount; b < scan.count; ++b) {
        const scanrec rec = fetch(b);
        // A name found on disk writes nothing, but still goes through step() so that Esc is
        // noticed.
        const int written = listedin(rec.name, 0, scan.diskcount) ? 0 : entryline(rec);
        if (step(written) != 0) return -1;
    }
    return 0;
}

int duplicatesondisk() {
    if (step(reportf("\r\n\r\nDuplicate Files found in Disk subdirectories\r\n"
                     "--------------------------------------------\r\n")) != 0)
        return -1;
    // Stopping one short keeps i + 1 among the disk files. Three records of the same name give two
    // blocks, first with second and second with third.
    for (int i = 0; i + 1 < scan.diskcount; ++i) {
        const scanrec first = fetch(i), second = fetch(i + 1);
        int written = 0;
        if (std::strcmp(first.name, second.name) == 0)
            written = (diskline(first) != 0 || diskline(second) != 0 || reportf("\r\n") != 0);
        if (step(written) != 0) return -1;
    }
    return 0;
}

int missingfromlistings() {
    if (step(reportf("\r\n\r\nFiles found on Disk but missing from DIR files\r\n"
                     "----------------------------------------------\r\n")) != 0)
        return -1;
    for (int i = 0; i < scan.diskcount; ++i) {
        const scanrec rec = fetch(i);
        // The search covers only the listing entries: with 10 records and a diskcount of 6, it
        // starts at record 6 and spans 4.
        const bool listed = listedin(rec.name, scan.diskcount, scan.count - scan.diskcount);
        if (step(listed ? 0 : diskline(rec)) != 0) return -1;
    }
    return 0;
}

int duplicatesinlistings() {
    if (step(reportf("\r\n\r\nDuplicate Files found in DIR files\r\n"
                     "----------------------------------\r\n")) != 0)
        return -1;
    // Starting at diskcount means the last disk file is never paired with the first listing entry.
    for (int b = scan.diskcount; b + 1 < scan.count; ++b) {
        const scanrec first = fetch(b), second = fetch(b + 1);
        int written = 0;
        if (std::strcmp(first.name, second.name) == 0)
            written = (entryline(first) != 0 || entryline(second) != 0 || reportf("\r\n") != 0);
        if (step(written) != 0) return -1;
    }
    return 0;
}
