// Time of writing TLVFILES.LST and of writing TLVFILES.HTM, each on its own, through the
// program's own writers over the listings that /LIST visits, in its order (every listing
// once, those that exist).
//
//   webbench [runs]     (in the board's host folder, TLVDRIVE_C set)
//
// The two take turns in going first, so that both meet the same page cache; the medians
// of the runs are printed, in seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "fileio/copy.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "hostcfg/lookup.h"
#include "kit/kitinit.h"
#include "listops/webpage.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace {

struct listing {
    uint8_t conf;
    uint16_t dir;
    dirrec rec;
};

std::vector<listing> walk() {
    std::vector<listing> found;
    std::set<std::string> seen;
    const dirwalk window;
    for (int conf = 0; conf <= highconf; ++conf) {
        for (int dir = 1; dir <= maxdir(static_cast<uint8_t>(conf)); ++dir) {
            listing l{static_cast<uint8_t>(conf), static_cast<uint16_t>(dir), {}};
            if (getdirrec(l.conf, l.dir, &l.rec) != 0 || l.rec.path[0] == '\0') continue;
            if (!seen.insert(l.rec.path).second) continue;
            const int in = dosopen(l.rec.path, OPEN_READ | SHARE_DENYWRITE);
            if (in < 0) continue;
            dosclose(in);
            found.push_back(l);
        }
    }
    return found;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double writelist(const std::vector<listing>& listings) {
    const auto start = std::chrono::steady_clock::now();
    bool first = true;
    for (const listing& l : listings) {
        const int in = dosopen(l.rec.path, OPEN_READ | SHARE_DENYWRITE);
        if (first) {
            copyfrom(in, l.rec.path, "TLVFILES.LST", 1);
            appendhold("TLVFILES.LST");
            first = false;
        } else {
            appendfrom(in, l.rec.path, "TLVFILES.LST", 1);
        }
    }
    appendrelease();
    return seconds(start);
}

double writepage(const std::vector<listing>& listings) {
    const auto start = std::chrono::steady_clock::now();
    webbegin();
    for (const listing& l : listings) {
        const int in = dosopen(l.rec.path, OPEN_READ | SHARE_DENYWRITE);
        webadd(in, l.conf, l.dir, l.rec.descr);
        dosclose(in);
    }
    webend();
    return seconds(start);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    std::string why;
    if (dosinit(why) != 0) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    meminit();
    consoleopen(consolekind::batch);
    kitinit();
    if (readdatafile("14.", 1) != 0) {
        std::fprintf(stderr, "no tolvane.dat here\n");
        return 1;
    }
    loaddefaults();
    filldircounts();
    const std::vector<listing> listings = walk();
    std::vector<double> list, page;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) list.push_back(writelist(listings));
        page.push_back(writepage(listings));
        if (run % 2 != 0) list.push_back(writelist(listings));
    }
    std::printf("listings %zu\nTLVFILES.LST %.3f\nTLVFILES.HTM %.3f\n", listings.size(),
                median(list), median(page));
    consoleclose();
    return 0;
}
