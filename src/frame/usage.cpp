/*
 * Prints the help and version texts and recognizes the two options that ask for them. tlvmain
 * passes its first argument to linuxoption before it opens the platform, and a 0 ends the run
 * there with exit code 0. Both options therefore work in any directory, without a terminal, a
 * drive mapping or the board lock.
 */
#include "frame/usage.h"

#include <cstring>

#include "frame/mainmenu.h"

namespace {

constexpr const char* VERSION = "1.0.0";

// Some statements here mirror code elsewhere and have to change with it: the retry limit is nn + 3
// in scanretry, and "/COLO;SORT /ADD" adds before it sorts because runbatch takes the arguments
// from the last to the first.
constexpr const char* USAGE =
    "Usage: tlvfiler [/ZADOR] | [switches...]\n"
    "       tlvfiler --help | --version\n"
    "\n"
    "Maintains the DIR files (file listings) of a Tolvane board. Run it from the board's\n"
    "host directory, the one that holds tolvane.dat. Without switches the main menu runs.\n"
    "\n"
    "Switches (run without the menu, last one first; only the first four letters count):\n"
    "  /COLO         colorize every DIR file (/COLO;SORT sorts each one first)\n"
    "  /LIST         create the files list TLVFILES.LST\n"
    "                and the same listings as one web page, TLVFILES.HTM\n"
    "  /SCAN         scan for duplicate and missing files, report in ANALYSIS.RPT\n"
    "  /SCAN;SAME    the scan, then compare file contents: equal files under any name and\n"
    "                the files callers cannot see (non-8.3 names), report in DUPECONT.RPT\n"
    "  /ADD          add the new files of each DIR's attached subdirectory to its DIR file,\n"
    "                described from their FILE_ID.DIZ (tlvfiler /COLO;SORT /ADD: add, then sort)\n"
    "  /RETRY:nn     give up a failing file operation after three quiet retries and nn\n"
    "                more with a countdown window, then go on with exit code 1; without a\n"
    "                terminal, missing files and refused access are given up at once\n"
    "  /ZADOR        first argument only: run the menu, then start the companion ZADOR\n"
    "\n"
    "Settings (environment):\n"
    "  TLV=NMT       no multitasker detection\n"
    "  CLOCK=N       no clock on the bottom frame row\n"
    "  BOX=N         no frames, status field or clock\n"
    "  TLVDRIVE_A .. TLVDRIVE_Z\n"
    "                the Linux directory of each DOS drive letter, e.g. TLVDRIVE_C=/srv/bbs;\n"
    "                without any of them C: is /\n"
    "  NO_COLOR      monochrome screen colours\n"
    "  TLVMEM        memory budget of the record store in KB (default 65536)\n"
    "  TLVDIZ=N      files added from disk get no description from their FILE_ID.DIZ\n"
    "  PATH          also searched for ZADOR.HLP, ZADOR.CLR, TLVFILER.DEF, ZADOR.CNF and\n"
    "                the companion\n"
    "\n"
    "Exit code: 0, or 1 after a forced abort, a fatal error, a missing tolvane.dat (the\n"
    "program then stops before it makes any file), or an operation of a batch run that\n"
    "failed or was given up, on a terminal as well as without one. A batch run whose\n"
    "standard output cannot be written (its reader gone, a full disk) stops as Esc stops\n"
    "it and ends with 1.\n"
    "\n"
    "The manual page tlvfiler(1) tells more: the files, the exit codes, examples for cron.\n";

}  // namespace

void printusage(FILE* out) {
    // Written as plain text, not as a format, so a percent sign added to the text needs no
    // doubling.
    std::fputs(USAGE, out);
}

void printversion(FILE* out) {
    // With the VERSIONTEXT noted in mainmenu.h this gives "TLVFiler 1.0.0 (Use w/ Tolvane 14.1)".
    std::fprintf(out, "TLVFiler %s (%s)\n", VERSION, VERSIONTEXT);
}

// The match is exact and case-sensitive: "--HELP" gives -1, and the run goes on as a batch run,
// where runswitch passes over arguments without a leading "/".
int linuxoption(const char* arg) {
    if (std::strcmp(arg, "--help") == 0) {
        printusage(stdout);
        return 0;
    }
    if (std::strcmp(arg, "--version") == 0) {
        printversion(stdout);
        return 0;
    }
    return -1;
}
