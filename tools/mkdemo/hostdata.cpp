/*
 * Writes the configuration files of the host from the conference table. tolvane.dat and CNAMES are
 * text files in which a value is known only by its line number, so one line added or dropped
 * shifts all that follow; checks on the line counts stop the run if that happens. DIR.LST is made
 * of fixed 96-byte records, and TLVFILER.DEF is the memory image of one struct. The paths in
 * CNAMES, DIR.LST and the path lists come from the same table, which keeps the files in agreement.
 */
#include "hostdata.h"

#include <cstring>
#include <string>
#include <vector>

#include "boardfiles.h"
#include "conferences.h"
#include "hostcfg/defaults.h"

namespace {

constexpr const char* HOST_DIR = "C:\\TOLVANE\\";
constexpr const char* CNAMES_PATH = "C:\\TOLVANE\\CNAMES";
// 30 for the listing, 30 for the directory, 35 for the description and 1 byte for the sort.
constexpr size_t DIRLST_RECORD = 96;

// True is written as -1, not 1.
std::string flag(bool value) {
    return value ? "-1" : "0";
}

// Lines 2 to 150 by the kinds of the 14.0 layout; only line 31 (CNAMES) and
// line 108 (highest conference) are read by TLVFiler, the rest is plausible filler.
std::vector<std::string> datalines() {
    // The order of the pushes is the file layout. Replace a value in place; do not insert or
    // remove one without making up for it.
    std::vector<std::string> lines;
    lines.push_back("*** Tolvane Version 14.0 data file ***");
    lines.push_back(fitfield("Tolvane Demo", 15));
    lines.push_back(fitfield("Demo Sysop", 13));
    lines.push_back(flag(true));
    lines.push_back(flag(false));
    const int ports[18] = {1, 3, 0, 8, 1, 0, 5, 10, 30, 60, 2, 0, 1, 25, 80, 0, 4, 1};
    for (int value : ports) lines.push_back(std::to_string(value));
    const char* paths[27] = {"C:\\TOLVANE\\",
                             "C:\\TOLVANE\\HELP\\",
                             "C:\\TOLVANE\\GEN\\",
                             "C:\\TOLVANE\\MSGS\\",
                             "C:\\TOLVANE\\USERS",
                             "C:\\TOLVANE\\CALLERS",
                             "C:\\TOLVANE\\NEWS",
                             CNAMES_PATH,
                             "C:\\TOLVANE\\BLT\\BLT.LST",
                             "C:\\TOLVANE\\BLT\\",
                             "C:\\TOLVANE\\SCR\\",
                             "C:\\TOLVANE\\DOORS.LST",
                             "C:\\TOLVANE\\MENU\\",
                             "C:\\TOLVANE\\WELCOME",
                             "C:\\TOLVANE\\NEWUSER",
                             "C:\\TOLVANE\\CLOSED",
                             "C:\\TOLVANE\\GOODBYE",
                             "C:\\TOLVANE\\FSEC",
                             "C:\\TOLVANE\\PWRD",
                             "C:\\TOLVANE\\UPSEC",
                             "C:\\TOLVANE\\TCAN",
                             "C:\\TOLVANE\\EVENT",
                             "C:\\TOLVANE\\INTRO",
                             "C:\\TOLVANE\\NOANSI",
                             "C:\\TOLVANE\\LOGOFF",
                             "C:\\TOLVANE\\CHAT",
                             "C:\\TOLVANE\\QUEST"};
    for (const char* path : paths) lines.push_back(fitfield(path, 31));
    lines.push_back("9");
    lines.push_back(fitfield("COM1", 4));
    lines.push_back("38400");
    lines.push_back(flag(false));
    lines.push_back(fitfield("Welcome to the Tolvane demo board", 41));
    lines.push_back(fitfield("C:\\TOLVANE\\NODE1\\", 31));
    for (int line = 57; line <= 65; ++line) lines.push_back(flag(line % 3 == 0));
    lines.push_back(fitfield("ATZ", 7));
    lines.push_back(fitfield("ATA", 7));
    // Every fourth line, from 68 to 88, gets -1.
    for (int line = 68; line <= 88; ++line) lines.push_back(flag(line % 4 == 0));
    lines.push_back("3");
    lines.push_back(flag(true));
    lines.push_back("5");
    lines.push_back("15");
    lines.push_back("40");
    lines.push_back(fitfield("ATZ^M~~~AT&C1&D2S0=0M0^M", 65));
    lines.push_back(fitfield("C:\\TOLVANE\\UPLOAD.LOG", 31));
    lines.push_back(fitfield("ZIP", 4));
    const char* protocols[10] = {"Xmodem", "Xmodem-1K", "Ymodem", "Ymodem-G", "Zmodem",
                                 "Kermit", "",          "",       "",         ""};
    for (const char* name : protocols) lines.push_back(fitfield(name, 61));
    lines.push_back(fitfield("Tolvane Demo, somewhere on the net", 41));
    lines.push_back(std::to_string(democonfs().size() - 1));
    lines.push_back("10");
    lines.push_back("20");
    lines.push_back("30");
    lines.push_back(flag(true));
    lines.push_back(fitfield("NONE", 7));
    lines.push_back("1");
    lines.push_back(flag(false));
    lines.push_back(flag(true));
    lines.push_back("2");
    lines.push_back(flag(false));
    lines.push_back("6");
    lines.push_back("1440");
    for (int line = 121; line <= 150; ++line) lines.push_back(std::to_string((line * 7) % 100));
    // Catches a wrong total only. Two values swapped, or an extra line made up for by a lost one,
    // would pass.
    if (lines.size() != 150) generatorfail("tolvane.dat layout does not have 150 lines");
    return lines;
}

// Adds three lines. Here the sort is a decimal number as text, while DIR.LST stores it as a raw
// byte.
void addupload(std::vector<std::string>& block, const demodir& upload) {
    block.push_back(std::to_string(upload.sort));
    block.push_back(fitfield(upload.listing, 28));
    block.push_back(fitfield(upload.subdir, 25));
}

// One block of 33 lines per conference, in the order of the conference record.
std::vector<std::string> cnamesblock(const democonf& conf, size_t number) {
    // For conference 3 this is C:\TOLVANE\CONF3. It is the start of the message, user, news,
    // bulletin, script, menu and door paths; the DIR.LST and path list names come from the table
    // instead.
    const std::string base = std::string(HOST_DIR) + "CONF" + std::to_string(number);
    std::vector<std::string> block;
    block.push_back(fitfield(conf.name, 13));
    // 0 for the Main Board and -1 for the other conferences.
    block.push_back(flag(number != 0));
    block.push_back(flag(false));
    block.push_back(flag(conf.skipupload));
    block.push_back(flag(true));
    block.push_back(flag(false));
    block.push_back(std::to_string(10 * number));
    block.push_back("0");
    block.push_back(std::to_string(number));
    block.push_back(fitfield(base + "\\MSGS", 31));
    block.push_back(fitfield(base + "\\USERS", 31));
    block.push_back(fitfield(base + "\\NEWS", 31));
    block.push_back(fitfield(base + "\\INTRO", 31));
    addupload(block, conf.pubupload);
    addupload(block, conf.privupload);
    // The empty strings are lines of the layout like the others and count towards the 33.
    block.push_back("");
    block.push_back(fitfield(base + "\\BLT.LST", 28));
    block.push_back(fitfield(base + "\\BLT\\", 32));
    block.push_back("");
    block.push_back(fitfield(base + "\\SCR\\", 28));
    block.push_back(fitfield(base + "\\MENU\\", 32));
    block.push_back("");
    block.push_back(fitfield(base + "\\DOORS.LST", 28));
    block.push_back(fitfield(base + "\\DOORS\\", 32));
    block.push_back("");
    block.push_back(fitfield(base + "\\BULLET", 28));
    block.push_back(fitfield(conf.dirlstpath, 32));
    block.push_back("");
    block.push_back(fitfield(conf.dlpathfile, 32));
    return block;
}

// Fills up with blanks to exactly the width and adds no terminating zero, as the records of
// DIR.LST need it.
std::string padfield(const std::string& text, size_t width) {
    std::string field = fitfield(text, width);
    field.resize(width, ' ');
    return field;
}

// The last byte of the field is not written, so the record must be zeroed beforehand for the text
// to be terminated. Text of up to size - 1 characters fits; longer text ends the run.
void copyfield(char* field, size_t size, const char* text) {
    std::strncpy(field, fitfield(text, size - 1).c_str(), size - 1);
}

}  // namespace

void writetolvanedat() {
    writetext(std::string(HOST_DIR) + "tolvane.dat", datalines());
}

void writecnames() {
    std::vector<std::string> lines;
    const std::vector<democonf>& confs = democonfs();
    for (size_t number = 0; number < confs.size(); ++number) {
        const std::vector<std::string> block = cnamesblock(confs[number], number);
        if (block.size() != 33) generatorfail("a CNAMES block does not have 33 lines");
        lines.insert(lines.end(), block.begin(), block.end());
    }
    writetext(CNAMES_PATH, lines);
}

void writedirlsts() {
    for (const democonf& conf : democonfs()) {
        std::string bytes;
        for (const demodir& dir : conf.dirs) {
            // The sort goes in as the byte value itself, so date up is byte 2 and not the digit 2.
            std::string record = padfield(dir.listing, 30) + padfield(dir.subdir, 30) +
                                 padfield(dir.descr, 35) + static_cast<char>(dir.sort);
            if (record.size() != DIRLST_RECORD) generatorfail("a DIR.LST record is not 96 bytes");
            bytes += record;
        }
        // Written as bytes, since line ends between the records would break their 96-byte spacing.
        // Five directories give 480 bytes.
        writebytes(conf.dirlstpath, bytes);
    }
}

void writedlpaths() {
    for (const democonf& conf : democonfs()) writetext(conf.dlpathfile, conf.dlpaths);
}

void writedefaults() {
    // Zeroing the record terminates the copied texts and leaves the fields and viewer entries not
    // set below at zero.
    defaultsrec rec{};
    rec.deletetagged = 'N';
    rec.maxlines = 1000;
    rec.performops = 'Y';
    rec.verifyexist = 'N';
    copyfield(rec.offlinedir, sizeof rec.offlinedir, OFFLINE_DIR);
    // The first 40 characters of each list are marked; whatever follows them stays zero.
    std::memset(rec.scanconfs, 'X', 40);
    std::memset(rec.listconfs, 'X', 40);
    // Nine 16-bit values, 18 bytes, copied in the byte order of the machine that runs the
    // generator.
    const uint16_t colours[9] = {11, 6, 3, 2, 14, 12, 2, 15, 15};
    std::memcpy(rec.colors, colours, sizeof colours);
    rec.maxscanfiles = 10000;
    copyfield(rec.backupdir, sizeof rec.backupdir, BACKUP_DIR);
    rec.zerobyte = 1;
    copyfield(rec.viewers[0].ext, sizeof rec.viewers[0].ext, "ARC");
    copyfield(rec.viewers[0].cmd, sizeof rec.viewers[0].cmd, "INTERNAL");
    copyfield(rec.viewers[1].ext, sizeof rec.viewers[1].ext, "ZIP");
    copyfield(rec.viewers[1].cmd, sizeof rec.viewers[1].cmd, "INTERNAL");
    // The struct's layout is the file format: a changed field, order or packing in defaultsrec
    // changes the file.
    std::string bytes(reinterpret_cast<const char*>(&rec), sizeof rec);
    writebytes(std::string(HOST_DIR) + "TLVFILER.DEF", bytes);
}
