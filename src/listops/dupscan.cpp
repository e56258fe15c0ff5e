/*
 * Drives the duplicate and missing file scan from the choice of conferences to the clean-up.
 * dupscan fills the shared `scan` with the included conferences and the open path list and report,
 * and runscan then calls the collecting, sorting and analysing steps, which take no arguments, in
 * a fixed order. The content comparison, if wanted, comes last, when the report is closed. The
 * path list is a work file, deleted on each way out once it has been created.
 */
#include "listops/dupscan.h"

#include <algorithm>
#include <cstring>

#include "fileio/checked.h"
#include "fileio/progstate.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "kit/frame.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/busy.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "listops/hostmissing.h"
#include "listops/scanstate.h"
#include "listops/showline.h"
#include "platform/console.h"
#include "platform/dos.h"

const char* const REPORT_NAME = "ANALYSIS.RPT";
const char* const PATHLIST_NAME = "TLVPATHS.LST";
const char* scanword = nullptr;

scanstate scan;

namespace {

constexpr int LABEL_COL = 3;

void nowork() {
    if (plainoutput()) {
        consoleplainline("Error!  I have no work to do!");
        return;
    }
    msgclear();
    msgblk.line1 = {16, "Error!  I have no work to do!", uicolors[2]};
    msgblk.line2 = {17, "Return to the Main Menu, select Defaults Page 2 and enter a",
                    uicolors[13]};
    msgblk.line3 = {18, "list of conferences to scan for duplicate or missing files.",
                    uicolors[13]};
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgbox();
}

void label(int row, const char* text) {
    printat(LABEL_COL, row, text, uicolors[13]);
    if (plainoutput()) consoleplainline(text);
}

void drawscreen() {
    clsattr(uicolors[13]);
    mainframe("Scan for Duplicate/Missing Files", "");
    printcur(19, 20, "Working, please wait (ESC to abort) ", uicolors[10]);
    printat(30, 22, "free memory:     K", uicolors[13]);
    busystart('.', 1, 32);
}

// Whether the content pass follows the scan: 1 yes, 0 no, -1 the operator pressed Esc.
int askcontents() {
    // A batch run never asks: the word from the command line decides, by its first four letters
    // and in capitals only, and no word at all means no.
    if (batchmode) return scanword != nullptr && std::strncmp(scanword, "SAME", 4) == 0;
    msgclear();
    return msgask("Compare file contents too (Y/N)?", 'N');
}

// Steps 8 to 10: collect, sort, analyse; stops at the first step that fails. True when
// every step was done.
bool runscan() {
    label(5, "Scanning configuration...");
    if (scanconfig() != 0) return false;
    label(6, "Scanning download paths...");
    if (scandisk() != 0) return false;
    label(7, "Scanning DIR files...");
    if (scanlistings() != 0) return false;
    label(8, "Sorting information...");
    busyrestart('.', 1, 512);
    if (sortscan() != 0) return false;
    struct analysis {
        int row;
        const char* text;
        int (*run)();
    };
    static const analysis analyses[] = {
        {10, "Scanning for files listed in DIRs but missing from disk...", missingfromdisk},
        {11, "Scanning for duplicate files found on disk...", duplicatesondisk},
        {12, "Scanning for files on disk but missing from DIRs...", missingfromlistings},
        {13, "Scanning for duplicate files found in DIR files...", duplicatesinlistings},
    };
    // The analyses come after sortscan and run in table order; the first one to return nonzero
    // ends the scan.
    for (const analysis& a : analyses) {
        label(a.row, a.text);
        busyrestart('.', 1, 128);
        if (a.run() != 0) return false;
    }
    return true;
}

void closepathlist() {
    dosclose(scan.pathhandle);
    dosdelete(PATHLIST_NAME);
    scan.pathhandle = -1;
}

}  // namespace

void dupscan() {
    if (!hostready()) return;
    striptrailing(defrec.scanconfs, ' ');
    // The position of a character is its conference number, so positions past highconf are
    // ignored: with highconf 4, at most 5 characters count.
    const size_t positions = std::min<size_t>(std::strlen(defrec.scanconfs), highconf + 1u);
    if (positions == 0) {
        nowork();
        return;
    }
    // Asked before anything is created, so that Esc leaves nothing to undo.
    const int contents = askcontents();
    if (contents < 0) return;
    scan = scanstate{};
    // The cast keeps characters above 127 from counting as negative, and so as blanks, where char
    // is signed.
    for (size_t conf = 0; conf < positions; ++conf)
        if (static_cast<uint8_t>(defrec.scanconfs[conf]) > ' ') scan.included.push_back(conf);

    scan.pathhandle = chkcreate(PATHLIST_NAME, OPEN_READWRITE | OPEN_OWNFILE, 0);
    if (scan.pathhandle < 0) return;
    if (chkbopen(REPORT_NAME, OPEN_WRITE | SHARE_DENYALL | OPEN_OWNFILE, &scan.report) != 0) {
        closepathlist();
        return;
    }
    reportf(
        "%19.19sTolvane Duplicate/Missing File Analysis\r\n"
        "%19.19s---------------------------------------\r\n",
        "", "");
    // The ruler is indented by 30, the length of "Conferences Included in Scan: ", so that M
    // stands over conference 0 and the first 1 over conference 1.
    reportf(
        "\r\n%30.30sM123456789012345678901234567890123456789\r\n"
        "Conferences Included in Scan: %s\r\n",
        "", defrec.scanconfs);
    virtinit(defrec.maxscanfiles, sizeof(scanrec));
    drawscreen();
    outabort = 0;
    outlines = 0;
    const bool scanned = runscan();
    bclose(&scan.report);
    if (scanned && contents == 1) comparecontents();

    // Needs scan.count, so it must come before `scan` is cleared below.
    virtfree(scan.count);
    closepathlist();
    // Tested after the content comparison, and possible only because the report is already closed.
    // A step that fails without setting outabort leaves the report as far as it got.
    if (outabort) dosdelete(REPORT_NAME);
    scan = scanstate{};
    if (!batchmode && !outabort) closingpause();
}
