// Reading a listing file into the record store, and writing one record back as a plain
// listing line.
#pragma once

#include <cstdint>

#include "listing/entry.h"

struct bfile;

// The two header lines written into a listing that the loader creates.
extern const char* const LISTING_HEADER1;
extern const char* const LISTING_HEADER2;

// The record count of the listing held in the record store. The store itself keeps no
// count: loadlisting sets it, and whoever appends, inserts or deletes records keeps it.
extern int reccount;

// The most slots readlisting gives a listing's store.
constexpr unsigned LISTING_SLOTS_MAX = 1u << 20;

// Characters of a line a record holds as the loader stores it: the editor shows each
// record on a row of its own, the first of a line from column 1, each LINE_MORE record
// that continues it from column 3.
constexpr size_t LINEROW_WIDTH = 78;
constexpr size_t MOREROW_WIDTH = 76;

// Read the listing at `path` into the open record store (102-byte records), one record per
// line, every entry targeted at `conf`/`dir`; reccount becomes the number of records
// stored (also on failure, so that the caller can release them). A missing file is offered
// for creation. A non-zero `progress` advances the busy indicator once per line.
// A line longer than its record holds (a text or secondary line of more than
// LINEROW_WIDTH characters, an entry line beyond its description) continues in LINE_MORE
// records after it, so that a rewrite gives the line back whole.
// 0 when the whole file was read, -1 otherwise.
int loadlisting(const char* path, uint8_t conf, uint16_t dir, int progress);

// Open the record store (virtinit) for the listing at `path` with room for `maxlines`
// lines, then loadlisting it. The line limit counts the lines of the file: a line too long
// for one record takes more, so the store also gets a slot for each record that continues
// a line of the file (none when it cannot be read). Room beyond the file's own lines is
// for lines added to it, one record each. At most LISTING_SLOTS_MAX slots. As loadlisting.
int readlisting(const char* path, unsigned maxlines, uint8_t conf, uint16_t dir, int progress);

// Format `rec` as a plain listing line with CR LF and append it to `out` (bputs). A
// LINE_MORE record continues the line written just before it: its CR LF is taken back
// (bretract) first, wherever that line lies in the file; one with no line before it in
// the file starts a line of its own. 0, or -1 when the write failed.
int plainline(bfile* out, const fileentry* rec);

// The plain listing line of `rec` without CR LF into `out` (at least PLAINLINE_SIZE bytes).
constexpr unsigned PLAINLINE_SIZE = 128;
char* formatline(const fileentry* rec, char* out);
