// Generates the board of the content-pass benchmark: the Main Board alone, its download
// directories holding `files` files of `megabytes` in all, one listing per directory
// naming each of its files, and TLVFILER.DEF choosing the Main Board for the scan.
//
//   mkcontents <board folder> <files> <megabytes>
//
// Sizes are drawn from a third as many sizes as files, so most files share their size
// with others; their bytes differ, mostly in the first 4 KB, for one file in fifty only
// after it; one file in a hundred is a true copy of another file under another name in
// another directory. Drive C: is the board folder; the host directory is C:\TOLVANE.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int FILES_PER_DIR = 1000;
constexpr size_t FIRST_BLOCK = 4096;

std::string root;
uint64_t seed = 0x2545F4914F6CDD1Dull;

uint64_t xorshift(uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    return state ^= state << 17;
}

uint64_t nextrand() {
    return xorshift(seed);
}

void fail(const std::string& what) {
    std::fprintf(stderr, "mkcontents: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void makedir(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i)
        if ((i == path.size() || path[i] == '/') && mkdir(path.substr(0, i).c_str(), 0755) != 0 &&
            errno != EEXIST)
            fail(path);
}

FILE* create(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) fail(path);
    return f;
}

// The content of file `serial`: its own pseudo-random bytes, or another's.
void fill(std::vector<uint8_t>& bytes, uint64_t serial) {
    uint64_t state = serial * 0x9E3779B97F4A7C15ull + 1;
    for (size_t i = 0; i < bytes.size(); i += 8) {
        const uint64_t word = xorshift(state);
        std::memcpy(bytes.data() + i, &word, std::min<size_t>(8, bytes.size() - i));
    }
}

struct plannedfile {
    size_t size;
    uint64_t content;  // whose bytes it holds
    int64_t firstof;   // -1, or the file whose first 4 KB it shares
};

std::vector<plannedfile> plan(int files, double megabytes) {
    const int sizes = std::max(1, files / 3);
    std::vector<double> weights(static_cast<size_t>(sizes));
    double total = 0;
    for (double& w : weights)
        total += (w = std::exp(static_cast<double>(nextrand() % 4000) / 1000.0));
    std::vector<plannedfile> out;
    std::vector<std::vector<size_t>> bysize(static_cast<size_t>(sizes));
    const double scale = megabytes * 1048576.0 / (total * files / sizes);
    for (int n = 0; n < files; ++n) {
        const size_t pick = nextrand() % weights.size();
        plannedfile f{std::max<size_t>(1, static_cast<size_t>(weights[pick] * scale)),
                      static_cast<uint64_t>(n), -1};
        const std::vector<size_t>& same = bysize[pick];
        if (!same.empty() && n % 100 == 7) f.content = out[same.back()].content;
        if (!same.empty() && n % 50 == 3 && f.size > FIRST_BLOCK)
            f.firstof = static_cast<int64_t>(same.back());
        bysize[pick].push_back(out.size());
        out.push_back(f);
    }
    return out;
}

std::string dirname(int dir) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "D%03d", dir);
    return buf;
}

void writehost(int dirs) {
    const std::string host = root + "/TOLVANE/";
    FILE* dat = create(host + "tolvane.dat");
    for (int line = 1; line <= 150; ++line)
        std::fputs(line == 1    ? "*** Tolvane Version 14.0 data file ***\r\n"
                   : line == 31 ? "C:\\TOLVANE\\CNAMES\r\n"
                                : "0\r\n",
                   dat);
    std::fclose(dat);
    FILE* cnames = create(host + "CNAMES");
    std::fputs("Main Board\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n", cnames);
    std::fputs("0\r\n\r\n\r\n0\r\n\r\n\r\n", cnames);
    for (int skip = 20; skip <= 30; ++skip) std::fputs("\r\n", cnames);
    std::fputs("C:\\TOLVANE\\DIR.LST\r\n\r\nC:\\TOLVANE\\DLPATH\r\n", cnames);
    std::fclose(cnames);
    FILE* dirlst = create(host + "DIR.LST");
    FILE* dlpath = create(host + "DLPATH");
    for (int dir = 0; dir < dirs; ++dir) {
        const std::string name = dirname(dir);
        char rec[97];
        std::snprintf(rec, sizeof rec, "%-30.30s%-30.30s%-35.35s", ("C:\\LST\\" + name).c_str(),
                      ("C:\\DL\\" + name + "\\").c_str(), "Generated files");
        rec[95] = 1;
        std::fwrite(rec, 1, 96, dirlst);
        std::fprintf(dlpath, "C:\\DL\\%s\\\r\n", name.c_str());
    }
    std::fclose(dirlst);
    std::fclose(dlpath);
    unsigned char def[477] = {};
    def[1] = 1;  // non-stop
    def[2] = def[6] = 'N';
    def[3] = 1000 & 0xFF;
    def[4] = 1000 >> 8;
    def[7] = 'N';
    def[41] = def[82] = 'X';  // the Main Board, for the scan and the files list
    def[141] = 65000 & 0xFF;  // the scan's record limit
    def[142] = 65000 >> 8;
    FILE* f = create(host + "TLVFILER.DEF");
    std::fwrite(def, 1, sizeof def, f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkcontents <board folder> <files> <megabytes>\n");
        return 2;
    }
    root = argv[1];
    const int files = std::atoi(argv[2]);
    const double megabytes = std::atof(argv[3]);
    if (files < 2 || files > 32000 || megabytes <= 0) {
        std::fprintf(stderr, "mkcontents: 2 to 32,000 files (the scan's record limit)\n");
        return 2;
    }
    const std::vector<plannedfile> planned = plan(files, megabytes);
    const int dirs = (files + FILES_PER_DIR - 1) / FILES_PER_DIR;
    makedir(root + "/TOLVANE");
    makedir(root + "/LST");
    writehost(dirs);
    std::vector<uint8_t> bytes, first;
    uint64_t total = 0;
    for (int dir = 0; dir < dirs; ++dir) {
        const std::string name = dirname(dir);
        makedir(root + "/DL/" + name);
        FILE* listing = create(root + "/LST/" + name);
        for (int n = dir * FILES_PER_DIR; n < std::min(files, (dir + 1) * FILES_PER_DIR); ++n) {
            const plannedfile& p = planned[static_cast<size_t>(n)];
            char file[16];
            std::snprintf(file, sizeof file, "F%07d.ZIP", n);
            bytes.resize(p.size);
            fill(bytes, p.content);
            if (p.firstof >= 0) {
                first.resize(planned[static_cast<size_t>(p.firstof)].size);
                fill(first, planned[static_cast<size_t>(p.firstof)].content);
                std::memcpy(bytes.data(), first.data(), FIRST_BLOCK);
            }
            FILE* f = create(root + "/DL/" + name + "/" + file);
            if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) fail(file);
            std::fclose(f);
            total += p.size;
            std::fprintf(listing, "%-12.12s%9zu  01-02-95  Generated file\r\n", file, p.size);
        }
        std::fclose(listing);
    }
    std::printf("board in %s: %d files in %d directories, %.0f MB\n", root.c_str(), files, dirs,
                static_cast<double>(total) / 1048576.0);
    return 0;
}
