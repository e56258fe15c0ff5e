// Generates a large board for timing the listing-wide batch runs: 40 conferences of 25
// listings each (about a million entry lines in all, the first listings of the main
// board at the 32,000-line limit), TLVFILER.DEF allowing such listings, and for the
// conferences the scan covers the download directories holding the listed files (30,000
// per conference, so that the scan of one conference stores 60,000 of its 65,000 records).
//
//   mkboard <board folder> [scan conferences]
//
// The growth benchmarks (bench/growth.sh) use boards of one shape each, made larger step by
// step:
//
//   mkboard <board folder> listings N   one conference of N listings of 100 entries, all in
//                                       one folder (/COLO;SORT and /COLO)
//   mkboard <board folder> paths N      conference 1 with N download paths (/SCAN)
//   mkboard <board folder> verify F     a listing of 32,000 lines and four download paths
//                                       of F files each (the existence check)
//   mkboard <board folder> apply M T    DIR 1 listing M files, DIR 2's folder holding T
//                                       files (the apply step moving M files)
//
// Drive C: is the board folder; the host directory is C:\TOLVANE.
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int conferences = 40;
int dirsperconf = 25;
constexpr int BIG_LISTINGS = 10;   // listings of conference 0 at the line limit
constexpr int LINE_LIMIT = 32000;  // lines of a big listing, heading included
constexpr long TOTAL_ENTRIES = 1000000;
constexpr int SCANNED_ENTRIES = 1200;  // per listing of a scanned conference
constexpr int HEADER_LINES = 2;
constexpr int GROWTH_ENTRIES = 100;  // per listing of a "listings" board
constexpr int VERIFY_PATHS = 4;      // download paths of a "verify" board

// Set by main before any path is built and kept without a trailing slash, because makedir starts
// its walk right behind it.
std::string root;
// The fixed start makes a rerun of the same build draw the same sequence. It must not be zero,
// since the shifts and XORs would then yield zero for ever.
uint64_t seed = 0x9E3779B97F4A7C15ull;

// A xorshift step whose result is bits 11 to 42 of the new state. Every call moves the shared
// state on, so an added or dropped call changes the random content written after it.
uint32_t nextrand() {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return static_cast<uint32_t>(seed >> 11);
}

// Reads errno, so it must be called before anything else can change it. It ends the program, which
// is why callers go on without a further check.
void fail(const std::string& what) {
    std::fprintf(stderr, "mkboard: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

// A DOS path on drive C: as a Linux path under the board folder.
std::string linuxpath(const std::string& dospath) {
    std::string out = root;
    // Starting at 2 drops the drive letter and colon: C:\LST\C00D001 becomes the root followed by
    // /LST/C00D001.
    for (size_t i = 2; i < dospath.size(); ++i) out += dospath[i] == '\\' ? '/' : dospath[i];
    return out;
}

void makedir(const std::string& dospath) {
    const std::string path = linuxpath(dospath);
    for (size_t i = root.size() + 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            // Calls share parents, and a path ending in a backslash asks for its last directory
            // twice, so an existing one is no failure.
            if (mkdir(path.substr(0, i).c_str(), 0755) != 0 && errno != EEXIST) fail(path);
        }
    }
}

// Replaces an existing file but makes no folders, so makedir must have run for the path. The
// caller closes the stream.
FILE* create(const std::string& dospath) {
    FILE* f = std::fopen(linuxpath(dospath).c_str(), "wb");
    if (f == nullptr) fail(dospath);
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    return f;
}

std::string confdir(int conf) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "C%02d", conf);
    return buf;
}

// Three digits for the DIR number, four on a board of more DIRs than that.
int dirdigits() {
    return dirsperconf > 999 ? 4 : 3;
}

// Names of seven characters at most, so that the colorized copy's ("G" added) is one too.
std::string listingpath(int conf, int dir) {
    char buf[32];
    std::snprintf(buf, sizeof buf, dirdigits() == 3 ? "C:\\LST\\C%02dD%03d" : "C:\\LST\\C%02d%04d",
                  conf, dir);
    return buf;
}

std::string downloaddir(int conf, int dir) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "C:\\DL\\C%02d\\D%0*d\\", conf, dirdigits(), dir);
    return buf;
}

// Seven digits keep the name at the 12 characters of the listing's name column: serial 7 gives
// F0000007.EXE, as 7 % 5 is 2. Names repeat only after ten million serials.
std::string filename(long serial) {
    static const char* const exts[] = {"ZIP", "ARC", "EXE", "TXT", "LZH"};
    char buf[32];
    std::snprintf(buf, sizeof buf, "F%07ld.%s", serial % 10000000, exts[serial % 5]);
    return buf;
}

// Words are added until a drawn length of 20 to 45 is reached. The last word may overshoot it, so
// the result is cut at 45, sometimes inside a word.
std::string description() {
    static const char* const words[] = {"utility", "game",      "text", "editor",  "viewer",
                                        "archive", "shareware", "BBS",  "door",    "update",
                                        "fast",    "small",     "new",  "version", "DOS"};
    std::string out;
    const size_t want = 20 + nextrand() % 26;
    while (out.size() < want) {
        if (!out.empty()) out += ' ';
        out += words[nextrand() % 15];
    }
    return out.substr(0, 45);
}

struct listing {
    int conf, dir, entries;
};

// Conference 0 is left out whatever the count, so the big listings get no download files.
bool scanned(int conf, int scanconfs) {
    return conf >= 1 && conf <= scanconfs;
}

// Entry lines per listing: the big ones at the limit, those of the scanned conferences
// SCANNED_ENTRIES, the rest share what is left.
std::vector<listing> plan(int scanconfs) {
    std::vector<listing> out;
    const int small = (conferences - scanconfs) * dirsperconf - BIG_LISTINGS;
    const long bigentries = static_cast<long>(BIG_LISTINGS) * (LINE_LIMIT - HEADER_LINES) * 10 / 11;
    const long scannedentries = static_cast<long>(scanconfs) * dirsperconf * SCANNED_ENTRIES;
    const long each = (TOTAL_ENTRIES - bigentries - scannedentries) / small;
    for (int conf = 0; conf < conferences; ++conf) {
        for (int dir = 1; dir <= dirsperconf; ++dir) {
            const bool big = conf == 0 && dir <= BIG_LISTINGS;
            const long entries = big ? 0 : scanned(conf, scanconfs) ? SCANNED_ENTRIES : each;
            out.push_back({conf, dir, static_cast<int>(entries)});
        }
    }
    return out;
}

// Writes one listing; a big one is filled with entries and secondary lines up to the
// line limit exactly. Returns the names listed, for the download directory.
std::vector<std::string> writelisting(const listing& l, long& serial) {
    FILE* f = create(listingpath(l.conf, l.dir));
    std::fputs("Filename       Size      Date    Description of File Contents\r\n", f);
    std::fputs(
        "============ ========  ========  "
        "============================================\r\n",
        f);
    std::vector<std::string> names;
    int lines = HEADER_LINES;
    const bool big = l.entries == 0;
    for (int n = 0; big ? lines < LINE_LIMIT : n < l.entries; ++n) {
        // The serial runs on from listing to listing through the reference, which keeps the names
        // distinct across the board.
        const std::string name = filename(serial++);
        names.push_back(name);
        const unsigned month = 1 + nextrand() % 12, day = 1 + nextrand() % 28;
        const unsigned year = 80 + nextrand() % 20;
        std::fprintf(f, "%-12.12s%9ld  %02u-%02u-%02u  %s\r\n", name.c_str(),
                     static_cast<long>(nextrand() % 900000), month, day, year,
                     description().c_str());
        ++lines;
        if (nextrand() % 10 == 0 && (!big || lines < LINE_LIMIT)) {
            // The 33 blanks equal the 12 + 9 + 2 + 8 + 2 columns before the description, so the
            // bar stands in its first column.
            std::fprintf(f, "%33s| %s\r\n", "", description().c_str());
            ++lines;
        }
    }
    std::fclose(f);
    return names;
}

// A file in a download directory (DOS path ending in "\\"), empty or a few bytes.
void putfile(const std::string& dosdir, const std::string& name, bool content) {
    const std::string path = linuxpath(dosdir) + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) fail(path);
    if (content) std::fputs("small file\r\n", f);
    std::fclose(f);
}

void writefiles(const listing& l, const std::vector<std::string>& names) {
    const std::string dir = downloaddir(l.conf, l.dir);
    makedir(dir);
    for (size_t i = 0; i < names.size(); ++i) {
        if (i % 97 == 5) continue;  // a few listed files are missing on disk
        putfile(dir, names[i], i % 3 == 0);
    }
    putfile(dir, "UNLISTED.TXT", false);  // on disk only
}

// The download directories of a growth board beside those of its DIRs, in path list order.
std::vector<std::string> extrapaths;

std::string extrapath(const char* form, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, form, n);
    return buf;
}

// Files of `count` names made up for the directory, none of them listed.
void fillfiles(const std::string& dosdir, int from, int count) {
    makedir(dosdir);
    for (int i = 0; i < count; ++i) putfile(dosdir, extrapath("X%07d.DAT", from + i), false);
}

void writedirlst(int conf) {
    char path[40];
    std::snprintf(path, sizeof path, "C:\\TOLVANE\\DIRLST\\C%02d.LST", conf);
    FILE* f = create(path);
    for (int dir = 1; dir <= dirsperconf; ++dir) {
        char rec[97];
        std::snprintf(rec, sizeof rec, "%-30.30s%-30.30s%-35.35s", listingpath(conf, dir).c_str(),
                      downloaddir(conf, dir).c_str(), "Files of the generated board");
        rec[95] = static_cast<char>(1 + dir % 4);  // sort orders 1-4
        std::fwrite(rec, 1, 96, f);
    }
    std::fclose(f);
}

void writedlpath(int conf) {
    char path[40];
    std::snprintf(path, sizeof path, "C:\\TOLVANE\\DLPATH\\C%02d.LST", conf);
    FILE* f = create(path);
    for (int dir = 1; dir <= dirsperconf; ++dir)
        std::fprintf(f, "%s\r\n", downloaddir(conf, dir).c_str());
    if (conf == conferences - 1)
        for (const std::string& path : extrapaths) std::fprintf(f, "%s\r\n", path.c_str());
    std::fclose(f);
}

void writecnames() {
    FILE* f = create("C:\\TOLVANE\\CNAMES");
    for (int conf = 0; conf < conferences; ++conf) {
        const std::string c = confdir(conf);
        char name[32];
        std::snprintf(name, sizeof name, "Conference %02d", conf);
        std::fprintf(f, "%s\r\n", conf == 0 ? "Main Board" : name);
        std::fputs("0\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n", f);  // skipupload
        std::fprintf(f, "0\r\nC:\\LST\\%sUP\r\nC:\\DL\\%s\\UP\\\r\n", c.c_str(), c.c_str());
        std::fprintf(f, "0\r\nC:\\LST\\%sPV\r\nC:\\DL\\%s\\PV\\\r\n", c.c_str(), c.c_str());
        std::fputs("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", f);
        std::fprintf(f, "C:\\TOLVANE\\DIRLST\\%s.LST\r\n\r\nC:\\TOLVANE\\DLPATH\\%s.LST\r\n",
                     c.c_str(), c.c_str());
    }
    std::fclose(f);
}

void writedatafile() {
    FILE* f = create("C:\\TOLVANE\\tolvane.dat");
    for (int line = 1; line <= 150; ++line) {
        if (line == 1)
            std::fputs("*** Tolvane Version 14.0 data file ***\r\n", f);
        else if (line == 31)
            std::fputs("C:\\TOLVANE\\CNAMES\r\n", f);
        else if (line == 108)
            std::fprintf(f, "%d\r\n", conferences - 1);
        else
            std::fputs("0\r\n", f);
    }
    std::fclose(f);
}

// Stores the low byte first whatever the machine's own order: 32000 (0x7D00) becomes 00 7D. Bits
// above the sixteenth are dropped.
void put16(unsigned char* at, unsigned value) {
    at[0] = value & 0xFF;
    at[1] = (value >> 8) & 0xFF;
}

void writedefaults(int scanconfs) {
    // Zeroed because the gaps are written out too, and because the strings below are copied
    // without their terminator.
    unsigned char rec[477] = {};
    rec[1] = 1;  // non-stop
    rec[2] = 'N';
    put16(rec + 3, LINE_LIMIT);
    rec[6] = 'Y';
    rec[7] = 'N';
    for (int conf = 0; conf < 40; ++conf) {
        // One byte per conference: 41 to 80 mark the scanned ones, 82 to 121 mark all 40.
        rec[41 + conf] = scanned(conf, scanconfs) ? 'X' : ' ';
        rec[82 + conf] = 'X';
    }
    const unsigned colors[9] = {11, 6, 3, 2, 14, 12, 2, 15, 15};
    for (int i = 0; i < 9; ++i) put16(rec + 123 + 2 * i, colors[i]);
    put16(rec + 141, 65000);
    std::memcpy(rec + 143, "C:\\BACKUP\\", 10);
    rec[266] = 1;
    std::memcpy(rec + 267, "ARC", 3);
    std::memcpy(rec + 271, "INTERNAL", 8);
    std::memcpy(rec + 302, "ZIP", 3);
    std::memcpy(rec + 306, "INTERNAL", 8);
    FILE* f = create("C:\\TOLVANE\\TLVFILER.DEF");
    std::fwrite(rec, 1, sizeof rec, f);
    std::fclose(f);
}

// The listings of a growth board, its files written as the shape needs them.
std::vector<listing> growthplan(const std::string& shape, int n, int t, int& scanconfs) {
    std::vector<listing> out;
    scanconfs = 0;
    if (shape == "listings") {
        conferences = 1;
        dirsperconf = n;
        for (int dir = 1; dir <= n; ++dir) out.push_back({0, dir, GROWTH_ENTRIES});
    } else if (shape == "paths") {
        // Conference 1 lists 1,000 files in 25 DIRs, and its path list names n directories.
        conferences = 2;
        scanconfs = 1;
        for (int conf = 0; conf < 2; ++conf)
            for (int dir = 1; dir <= dirsperconf; ++dir) out.push_back({conf, dir, 40});
        for (int i = dirsperconf; i < n; ++i) {
            extrapaths.push_back(extrapath("C:\\DL\\P%05d\\", i));
            fillfiles(extrapaths.back(), i, 1);
        }
    } else if (shape == "verify") {
        conferences = 1;
        dirsperconf = 1;
        out.push_back({0, 1, 0});
        for (int k = 1; k < VERIFY_PATHS; ++k) extrapaths.push_back(extrapath("C:\\DL\\V%d\\", k));
    } else if (shape == "apply") {
        conferences = 1;
        dirsperconf = 2;
        out.push_back({0, 1, n});
        out.push_back({0, 2, 1});
        fillfiles(downloaddir(0, 2), 0, t);
    }
    return out;
}

// The files of a growth board's listing: for "verify", entry i lies in download path i % 4
// while that path holds fewer than f of them, and each path is filled up to f files; for
// "apply", every file of DIR 1.
void growthfiles(const std::string& shape, int f, const listing& l,
                 const std::vector<std::string>& names) {
    if (shape == "paths" && l.conf == 1) writefiles(l, names);
    if (shape == "apply" && l.dir == 1) {
        makedir(downloaddir(0, 1));
        for (const std::string& name : names) putfile(downloaddir(0, 1), name, true);
    }
    if (shape != "verify") return;
    std::vector<std::string> dirs = {downloaddir(0, 1)};
    dirs.insert(dirs.end(), extrapaths.begin(), extrapaths.end());
    std::vector<int> held(dirs.size(), 0);
    for (const std::string& dir : dirs) makedir(dir);
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t k = i % dirs.size();
        if (held[k] < f) {
            putfile(dirs[k], names[i], i % 3 == 0);
            ++held[k];
        }
    }
    for (size_t k = 0; k < dirs.size(); ++k)
        fillfiles(dirs[k], static_cast<int>(k) * f, f - held[k]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: mkboard <board folder> [scan conferences | listings N | paths N | "
                     "verify F | apply M T]\n");
        return 2;
    }
    root = argv[1];
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const std::string shape =
        argc > 2 && std::isalpha(static_cast<unsigned char>(argv[2][0])) ? argv[2] : "";
    int scanconfs = shape.empty() && argc > 2 ? std::atoi(argv[2]) : 2;
    for (const char* dir :
         {"C:\\", "C:\\TOLVANE\\DIRLST", "C:\\TOLVANE\\DLPATH", "C:\\LST", "C:\\BACKUP"})
        makedir(dir);
    const std::vector<listing> listings =
        shape.empty() ? plan(scanconfs)
                      : growthplan(shape, argc > 3 ? std::atoi(argv[3]) : 0,
                                   argc > 4 ? std::atoi(argv[4]) : 0, scanconfs);
    writedatafile();
    writecnames();
    writedefaults(scanconfs);
    long serial = 0, lines = 0;
    for (const listing& l : listings) {
        const std::vector<std::string> names = writelisting(l, serial);
        lines += static_cast<long>(names.size());
        if (shape.empty() && scanned(l.conf, scanconfs)) writefiles(l, names);
        if (!shape.empty()) growthfiles(shape, argc > 3 ? std::atoi(argv[3]) : 0, l, names);
    }
    for (int conf = 0; conf < conferences; ++conf) {
        // The private upload listing, still empty, so that the scan finds every listing.
        FILE* priv = create("C:\\LST\\" + confdir(conf) + "PV");
        std::fputs("Filename       Size      Date    Description of File Contents\r\n", priv);
        std::fclose(priv);
        writedirlst(conf);
        writedlpath(conf);
        makedir("C:\\DL\\" + confdir(conf) + "\\UP");
        makedir("C:\\DL\\" + confdir(conf) + "\\PV");
    }
    std::printf("board in %s: %d listings, %ld entries, scan covers conferences 1-%d\n",
                root.c_str(), conferences * dirsperconf, lines, scanconfs);
    return 0;
}
