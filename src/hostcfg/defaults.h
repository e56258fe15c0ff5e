// The defaults record: every setting of the program, stored byte for byte as TLVFILER.DEF.
// It lives this low because the listing lookup and everything above it read it, and the
// setup screens save it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "TLVFILER.DEF is stored as the record's bytes");

struct viewerentry {
    char ext[4];   // up to 3 characters
    char cmd[31];  // up to 30 characters; "INTERNAL" selects the built-in archive viewers
};
static_assert(sizeof(viewerentry) == 35);
static_assert(offsetof(viewerentry, cmd) == 4);

struct defaultsrec {
    uint8_t updatedate;
    uint8_t nonstop;
    char deletetagged;  // 'Y', 'N' or 'A'
    int16_t maxlines;
    uint8_t diskfiles;
    char performops;   // 'Y', 'N' or 'A'
    char verifyexist;  // 'Y', 'N' or 'A'
    uint8_t checkdupes;
    uint8_t colorize;
    char offlinedir[31];
    char scanconfs[41];
    char listconfs[41];
    uint16_t colors[9];
    uint16_t maxscanfiles;
    char backupdir[41];
    char ramorigdir[41];
    char ramnewdir[41];
    uint8_t zerobyte;
    viewerentry viewers[6];
} __attribute__((packed));

static_assert(sizeof(defaultsrec) == 477);
static_assert(offsetof(defaultsrec, updatedate) == 0);
static_assert(offsetof(defaultsrec, nonstop) == 1);
static_assert(offsetof(defaultsrec, deletetagged) == 2);
static_assert(offsetof(defaultsrec, maxlines) == 3);
static_assert(offsetof(defaultsrec, diskfiles) == 5);
static_assert(offsetof(defaultsrec, performops) == 6);
static_assert(offsetof(defaultsrec, verifyexist) == 7);
static_assert(offsetof(defaultsrec, checkdupes) == 8);
static_assert(offsetof(defaultsrec, colorize) == 9);
static_assert(offsetof(defaultsrec, offlinedir) == 10);
static_assert(offsetof(defaultsrec, scanconfs) == 41);
static_assert(offsetof(defaultsrec, listconfs) == 82);
static_assert(offsetof(defaultsrec, colors) == 123);
static_assert(offsetof(defaultsrec, maxscanfiles) == 141);
static_assert(offsetof(defaultsrec, backupdir) == 143);
static_assert(offsetof(defaultsrec, ramorigdir) == 184);
static_assert(offsetof(defaultsrec, ramnewdir) == 225);
static_assert(offsetof(defaultsrec, zerobyte) == 266);
static_assert(offsetof(defaultsrec, viewers) == 267);

constexpr size_t DEFREC_SIZE = sizeof(defaultsrec);
constexpr size_t DEFREC_OLDSIZE = 267;  // the older file, without the viewer table

extern defaultsrec defrec;    // the live copy every operation reads
extern defaultsrec defsaved;  // the copy that matches TLVFILER.DEF
extern uint16_t ramactive;    // length of ramorigdir; nonzero: RAM-disk replacement in use

// Path of TLVFILER.DEF (filled by the start-up through sysfile).
extern char defpath[66];

// A listing's line limit as the stores are sized by it: defrec.maxlines, 0 when negative.
unsigned linelimit();

void setdefaults(defaultsrec* rec);  // all 477 bytes cleared, then the built-in defaults
void setviewers(defaultsrec* rec);   // viewer entries 0 and 1: ARC and ZIP, "INTERNAL"

// Start-up: defsaved from TLVFILER.DEF (477 bytes current, 267 bytes the older layout,
// anything else the defaults, rewritten with a notice), then defrec := defsaved.
void loaddefaults();

// Replace TLVFILER.DEF with the 477 bytes of `rec`. 0, or -1 when the file could not be
// created or written (already reported by the error window).
int savedefaults(const defaultsrec* rec);
