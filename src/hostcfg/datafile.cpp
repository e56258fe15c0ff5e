/*
 * Loads the host's configuration: tolvane.dat into hostdata and then, unless the mode is 0, the
 * conference file it points to into conftab. Both are plain text read strictly by position, one
 * line for each value, so the order of the read calls is the file format. The two files go through
 * the same datfile, so the first must be closed before the second is opened. A load starts by
 * dropping the previous one, and hostloaded tells the rest of the program whether conftab can be
 * used.
 */
#include "hostcfg/datafile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "fileio/bfile.h"
#include "fileio/progstate.h"
#include "hostcfg/readline.h"
#include "kit/fatal.h"
#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/strings.h"
#include "platform/console.h"
#include "platform/dos.h"

datarec hostdata;
// Owned here and released by datafree. Valid indexes run from 0 to highconf inclusive, so highconf
// is the last conference, not a count.
confrec* conftab = nullptr;
uint8_t highconf = 0;
// Set once the table exists, even if the conference file is then given up; a load with mode 0
// leaves it false.
bool hostloaded = false;

const char* const NOHOST_TEXT = "Unable to find tolvane.dat in the current directory";

namespace {

bfile datfile;  // the one buffered file the two readers share

// Nine digits make at most 999999999, which fits the 32-bit result of readlong.
constexpr int NUMBER_CHARS = 9;  // characters of a number line that are converted
const char* const MAINBOARD = "Main Board";

// Characters the CNAMES path may be typed with: $ # ! &, "-" to ":" and "A" to "z".
const uint8_t cnameschars[] = {10, '$', '#', '!', '&', 0, '-', ':', 0, 'A', 'z'};

// The end of a run that cannot go on: the text on a cleared screen, and again on the
// terminal's own screen once it is restored.
[[noreturn]] void endwithtext(const std::string& text) {
    bclose(&datfile);
    clearscreen();
    cursorat(0, 0);
    std::string dostext;
    for (char c : text) {
        // Only the console copy gets a carriage return before each newline; endrun receives the
        // text unchanged.
        if (c == '\n') dostext += '\r';
        dostext += c;
    }
    dosputs(dostext.c_str());
    endrun(text);
}

// Keeps the low 8 bits: a line "300" gives 44 and "-1" gives 255.
uint8_t readbyte() {
    return static_cast<uint8_t>(readint());
}

// The array's length decides how many lines are consumed, so resizing such a field in datarec
// shifts each value read after it.
template <size_t n>
void readflags(uint8_t (&flags)[n]) {
    for (auto& f : flags) f = readbool();
}

template <size_t n>
void readbytes(uint8_t (&values)[n]) {
    for (auto& v : values) v = readbyte();
}

// The system error behind a failed DOS call, for the fatal report's error text.
int systemerror(uint16_t doserror) {
    switch (doserror) {
        case 2:
        case 3:
            // In practice this serves code 3, since readdatafile returns before the translation on
            // code 2.
            return ENOENT;
        case 4:
            return EMFILE;
        case 5:
            return EACCES;
        case 8:
            return ENOMEM;
        case 32:
        case 33:
            return EBUSY;
        default:
            return EIO;
    }
}

void skipline() {
    char scratch[2];
    readline(scratch, sizeof scratch);
}

// Lines 2 to 150 in file order.
void readvalues() {
    datarec& d = hostdata;
    readline(d.line2, sizeof d.line2);
    readline(d.line3, sizeof d.line3);
    readflags(d.flags4to5);
    readbytes(d.ints6to23);
    for (auto& t : d.texts24to50) readline(t, sizeof t);
    d.int51 = readbyte();
    readline(d.text52, sizeof d.text52);
    d.long53 = readlong();
    d.flag54 = readbool();
    readline(d.text55, sizeof d.text55);
    readline(d.text56, sizeof d.text56);
    readflags(d.flags57to65);
    for (auto& t : d.texts66to67) readline(t, sizeof t);
    readflags(d.flags68to88);
    d.int89 = readbyte();
    d.flag90 = readbool();
    readbytes(d.ints91to93);
    readline(d.text94, sizeof d.text94);
    readline(d.text95, sizeof d.text95);
    readline(d.text96, sizeof d.text96);
    stripleading(d.text96, '.');
    for (auto& t : d.texts97to106) readline(t, sizeof t);
    readline(d.text107, sizeof d.text107);
    // Reduced to 8 bits here, before read140file limits it to MAXCONF and uses it as highconf.
    d.line108 = readbyte();
    readbytes(d.ints109to111);
    d.flag112 = readbool();
    readline(d.text113, sizeof d.text113);
    d.int114 = readbyte();
    readflags(d.flags115to116);
    d.int117 = readbyte();
    d.flag118 = readbool();
    d.int119 = readbyte();
    d.int120 = readint();
    readbytes(d.ints121to150);
}

// The 33-line block of one conference after its name line.
void readconference(confrec& c) {
    // Reads 32 lines, one per statement; with the name line taken by readconferences a conference
    // occupies 33.
    c.flag1 = readbool();
    c.flag2 = readbool();
    c.skipupload = readbool();
    c.flag4 = readbool();
    c.flag5 = readbool();
    c.number1 = readint();
    c.number2 = readint();
    c.number3 = readbyte();
    readline(c.text1, sizeof c.text1);
    readline(c.text2, sizeof c.text2);
    readline(c.text3, sizeof c.text3);
    readline(c.text4, sizeof c.text4);
    c.pubupsort = readbyte();
    readline(c.pubuplist, sizeof c.pubuplist);
    readline(c.pubupdir, sizeof c.pubupdir);
    c.privupsort = readbyte();
    readline(c.privuplist, sizeof c.privuplist);
    readline(c.privupdir, sizeof c.privupdir);
    // No field keeps this line, but it has to be consumed or text5 and the fields after it would
    // each get the wrong line.
    skipline();
    readline(c.text5, sizeof c.text5);
    readline(c.text6, sizeof c.text6);
    skipline();
    readline(c.text7, sizeof c.text7);
    readline(c.text8, sizeof c.text8);
    skipline();
    readline(c.text9, sizeof c.text9);
    readline(c.text10, sizeof c.text10);
    skipline();
    readline(c.text11, sizeof c.text11);
    readline(c.dirlstpath, sizeof c.dirlstpath);
    skipline();
    readline(c.dlpathfile, sizeof c.dlpathfile);
}

// Open CNAMES, asking for another path while it does not open. False when the operator
// gave up with Esc.
bool opencnames() {
    // The same buffer is tried, shown and edited, so a path typed by the operator is the one the
    // next round opens.
    char* path = hostdata.cnamespath();
    while (bopen(path, OPEN_READ | SHARE_DENYNONE, &datfile) != 0) {
        beep();
        openbox(4, 14, 75, 22, uicolors[0], 1);
        printcenter(16, "Unable to open the Conference Data File", uicolors[2]);
        printcenter(18, "Press ESC to continue or enter a new filename and path below",
                    uicolors[13]);
        inputstr(15, 20, 31, "New path\\filename", path, path, cnameschars, 1, 1, 0);
        clearbox(4, 14, 75, 22, 0);
        striptrailing(path, ' ');
        if (keystate == KS_ESC) {
            // The run goes on without conferences: a batch run's exit code tells, and
            // without a terminal (where nobody gave up) so does its log.
            if (consolebackend() == consolekind::batch) {
                consoleplainline("Unable to open the Conference Data File");
                consoleplainline(path);
            }
            batchfailed();
            return false;
        }
    }
    return true;
}

// On entry highconf is the number announced by tolvane.dat, on return the last conference really
// found. The table keeps its allocated size.
void readconferences() {
    int read = 0;
    while (read <= highconf) {
        confrec& c = conftab[read];
        // A name that cannot be read is taken as the end of the file, not as an error.
        if (readline(c.name, sizeof c.name) != 0) break;
        // The first name also serves as a format test: blank is replaced by the standard name, and
        // other text than that name ends the run.
        if (read == 0) {
            if (c.name[0] == '\0') {
                std::strcpy(c.name, MAINBOARD);
            } else if (std::strcmp(c.name, MAINBOARD) != 0) {
                endwithtext(
                    "TOLVANE.DAT is formatted for v14.0 however CNAMES is not!\nAborting...");
            }
        }
        readconference(c);
        ++read;
    }
    // A CNAMES that ends before its first name still leaves the main board.
    if (read == 0) std::strcpy(conftab[0].name, MAINBOARD);
    // If 5 was announced but the file ends after three conferences, read is 3 and highconf becomes
    // 2.
    highconf = static_cast<uint8_t>(read > 0 ? read - 1 : 0);
}

}  // namespace

// The number and flag readers come through here too, so each call of any of them moves datfile on
// by one line. The file must be open.
int readline(char* out, int size) {
    return readwholeline(out, size, &datfile);
}

int32_t readlong() {
    char text[NUMBER_CHARS + 1];
    readline(text, sizeof text);
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

int16_t readint() {
    // Keeps the low 16 bits as a signed number: "40000" becomes -25536.
    return static_cast<int16_t>(readlong() & 0xFFFF);
}

uint8_t readbool() {
    // True is written as -1, so "-1" and "65535" give 1, while "0" and also "1" give 0.
    return (readlong() & 0xFFFF) == 0xFFFF ? 1 : 0;
}

int hostcheck() {
    if (hostloaded) return 0;
    msgnotice(NOHOST_TEXT);
    return -1;
}

// Works before the first load as well, since deleting a null table does nothing. The table,
// highconf and hostloaded are reset together because callers loop up to highconf when hostloaded
// is set.
void datafree() {
    delete[] conftab;
    conftab = nullptr;
    highconf = 0;
    hostloaded = false;
    hostdata = datarec{};
}

int readdatafile(const char* version, int mode) {
    datafree();
    if (bopen("tolvane.dat", OPEN_READ | SHARE_DENYNONE, &datfile) != 0) {
        // A missing file is left to the caller, with the data cleared and hostloaded false; other
        // failures to open are fatal.
        if (lasterror == 2) return -1;
        errno = systemerror(lasterror);
        fatalerror("tolvane.dat", "unable to open", "datafile.cpp", 276);
    }
    readline(hostdata.version, sizeof hostdata.version);
    if (std::strstr(hostdata.version, version) == nullptr) {
        endwithtext(std::string("Tolvane Data : ") + hostdata.version +
                    "\nSearching for: " + version + "\nRun TLVSetup to convert.\n");
    }
    read140file(mode);
    return 0;
}

void read140file(int mode) {
    readvalues();
    highconf = hostdata.line108 > MAXCONF ? MAXCONF : hostdata.line108;
    bclose(&datfile);
    if (mode == 0) return;
    // One more than highconf because conference 0 counts too. The parentheses zero-fill the
    // records, which the path without a conference file relies on.
    conftab = new (std::nothrow) confrec[highconf + 1]();
    if (conftab == nullptr) {
        errno = ENOMEM;
        fatalerror("read140file", "insufficient memory for conferences", "datafile.cpp", 199);
    }
    hostloaded = true;
    if (!opencnames()) {
        highconf = 0;  // the table stays zero-filled
        return;
    }
    readconferences();
    bclose(&datfile);
}
