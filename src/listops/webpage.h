// TLVFILES.HTM, the files list as one web page: the listings that go into TLVFILES.LST, in
// the same order, each a section of its conference with the DIR's description as its
// heading (anchor cN-dM), a table of contents, a filter box and a footer with the board's
// name, the date and the number of files. Written beside the files list, during its walk
// of the DIRs, through the same replacement of the whole file as every output.
#pragma once

#include <cstdint>

extern const char* const WEBFILES_NAME;  // "TLVFILES.HTM"

// A new page; nothing is written before its first listing.
void webbegin();

// Add the listing open on `in` (read from where it stands to its first Ctrl-Z or the size
// it had when opened; the handle stays open) as DIR `dir` of conference `conf`. Once the
// page could not be created or written (reported), listings are no longer added. False
// when reading the listing failed (reported), true otherwise.
bool webadd(int in, uint8_t conf, uint16_t dir, const char* descr);

// Finish the page and put it in place of TLVFILES.HTM. True when it was written; false
// when no listing was added or the page was given up: an older page then stays.
bool webend();
