// The host's configuration: the main data file tolvane.dat (host version 14.0 layout,
// one value per line) and the conference file CNAMES it names, read once at start-up into
// conftab, one 545-byte confrec per conference from 0 (the main board) to highconf.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint8_t MAXCONF = 40;  // highest conference number the table can hold

struct confrec {
    char name[14];
    uint8_t flag1;
    uint8_t flag2;
    uint8_t skipupload;  // 0: the public upload listing is one more DIR after DIR.LST's
    uint8_t flag4;
    uint8_t flag5;
    int16_t number1;
    int16_t number2;
    uint8_t number3;
    char text1[32];
    char text2[32];
    char text3[32];
    char text4[32];
    uint8_t pubupsort;
    char pubuplist[29];
    char pubupdir[26];
    uint8_t privupsort;
    char privuplist[29];
    char privupdir[26];
    char text5[29];
    char text6[33];
    char text7[29];
    char text8[33];
    char text9[29];
    char text10[33];
    char text11[29];
    char dirlstpath[33];
    char dlpathfile[33];
} __attribute__((packed));

static_assert(sizeof(confrec) == 545);
static_assert(offsetof(confrec, flag1) == 14);
static_assert(offsetof(confrec, skipupload) == 16);
static_assert(offsetof(confrec, number1) == 19);
static_assert(offsetof(confrec, number2) == 21);
static_assert(offsetof(confrec, number3) == 23);
static_assert(offsetof(confrec, text1) == 24);
static_assert(offsetof(confrec, text4) == 120);
static_assert(offsetof(confrec, pubupsort) == 152);
static_assert(offsetof(confrec, pubuplist) == 153);
static_assert(offsetof(confrec, pubupdir) == 182);
static_assert(offsetof(confrec, privupsort) == 208);
static_assert(offsetof(confrec, privuplist) == 209);
static_assert(offsetof(confrec, privupdir) == 238);
static_assert(offsetof(confrec, text5) == 264);
static_assert(offsetof(confrec, text6) == 293);
static_assert(offsetof(confrec, text7) == 326);
static_assert(offsetof(confrec, text8) == 355);
static_assert(offsetof(confrec, text9) == 388);
static_assert(offsetof(confrec, text10) == 417);
static_assert(offsetof(confrec, text11) == 450);
static_assert(offsetof(confrec, dirlstpath) == 479);
static_assert(offsetof(confrec, dlpathfile) == 512);

// The other values of tolvane.dat, in file order (lines 2-150 and the version line).
// Only the version line, the CNAMES path (line 31) and line 108 are used.
struct datarec {
    char version[52];  // line 1
    char line2[16];    // text 15
    char line3[14];    // text 13
    uint8_t flags4to5[2];
    uint8_t ints6to23[18];     // low 8 bits
    char texts24to50[27][32];  // text 31 each
    uint8_t int51;
    char text52[5];  // first 4 characters
    int32_t long53;
    uint8_t flag54;
    char text55[42];
    char text56[32];
    uint8_t flags57to65[9];
    char texts66to67[2][8];
    uint8_t flags68to88[21];
    uint8_t int89;
    uint8_t flag90;
    uint8_t ints91to93[3];
    char text94[66];
    char text95[32];
    char text96[5];  // leading "." removed
    char texts97to106[10][62];
    char text107[42];
    uint8_t line108;  // highest conference number as read (low 8 bits)
    uint8_t ints109to111[3];
    uint8_t flag112;
    char text113[8];
    uint8_t int114;
    uint8_t flags115to116[2];
    uint8_t int117;
    uint8_t flag118;
    uint8_t int119;
    int16_t int120;
    uint8_t ints121to150[30];

    char* cnamespath() { return texts24to50[31 - 24]; }  // line 31: the CNAMES path
    const char* cnamespath() const { return texts24to50[31 - 24]; }
};

extern datarec hostdata;
extern confrec* conftab;  // highconf + 1 records; null while no tolvane.dat was read
extern uint8_t highconf;

// True once tolvane.dat was read and conftab exists. Without it no table is ever read:
// every listing operation tests this first (see hostcheck).
extern bool hostloaded;

extern const char* const NOHOST_TEXT;  // "Unable to find tolvane.dat in the current directory"

// 0 when the host configuration is loaded; otherwise beeps, shows NOHOST_TEXT in a message
// box and returns -1.
int hostcheck();

// Read tolvane.dat of the current directory, checking that its first line contains
// `version`; mode 1 also builds conftab from CNAMES. 0, or -1 when tolvane.dat does not
// exist. A wrong version, an unreadable file, a first conference that is not the main
// board or no memory for the table end the program.
int readdatafile(const char* version, int mode);

// Lines 2-150 of the open data file; mode 1 then builds conftab.
void read140file(int mode);

// The next line of the open file into out, at most size - 1 characters (the rest of a
// longer line is dropped). At end of file out becomes empty and the result is -1.
int readline(char* out, int size);

int16_t readint();   // next line as a decimal number, low 16 bits (0 when not a number)
int32_t readlong();  // next line as a 32-bit decimal number (0 when not a number)
uint8_t readbool();  // 1 when the low 16 bits of the next line's number are all ones

// Release conftab and forget the configuration (tests, and a second read).
void datafree();
