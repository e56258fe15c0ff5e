// CPU seconds of the two parts of a DIR pass that no batch switch runs: the load of a
// listing with its existence check (all that comes before the editor's first page), and the
// apply step moving marked files. bench/growth.sh builds it against a build's libraries and
// runs it in the host directory of a board from `mkboard <folder> verify F` or
// `mkboard <folder> apply M T`, with TLVDRIVE_C set.
//
//   passbench verify <A|Y|N>   DIR 1 of the Main Board loaded and checked in that mode
//   passbench apply <count>    the first <count> entries of DIR 1 moved to DIR 2
//
// Prints the CPU seconds (user + system) of that part alone, and a digest of the records
// in the store afterwards.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/initprog.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/applymarks.h"
#include "maint/verifyfiles.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace {

constexpr uint16_t KEY_ENTER = 0x1C0D;

double cpuseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool load(const dirrec& rec) {
    return readlisting(rec.path, static_cast<unsigned>(defrec.maxlines), 0, 1, 0) == 0;
}

// The first `count` entry lines get DIR 2 as their target, as the editor's F4 gives them.
void markmoves(int count) {
    fileentry line;
    for (int i = 0; i < reccount && count > 0; ++i) {
        if (virtfetch(i, &line) != 0 || line.kind != LINE_ENTRY) continue;
        line.ent.todir = 2;
        virtupdate(i, &line);
        --count;
    }
}

// A digest of every record in the store, to compare what two builds made of a listing.
unsigned long storedigest() {
    unsigned long digest = 14695981039346656037ul;
    fileentry line;
    for (int i = 0; i < reccount; ++i) {
        virtfetch(i, &line);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&line);
        for (size_t b = 0; b < sizeof line; ++b) digest = (digest ^ bytes[b]) * 1099511628211ul;
    }
    return digest;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "verify") != 0 && std::strcmp(argv[1], "apply") != 0)) {
        std::fprintf(stderr, "usage: passbench verify <A|Y|N> | apply <count>\n");
        return 2;
    }
    std::string why;
    if (dosinit(why) != 0) {
        std::fprintf(stderr, "passbench: %s\n", why.c_str());
        return 1;
    }
    meminit();
    consoleopen(consolekind::headless);
    initprog();
    dirrec rec{};
    if (!hostloaded || getdirrec(0, 1, &rec) != 0) {
        std::fprintf(stderr, "passbench: no DIR 1 on this board\n");
        return 1;
    }
    double spent = 0;
    if (std::strcmp(argv[1], "verify") == 0) {
        const double start = cpuseconds();
        if (!load(rec)) return 1;
        if (argv[2][0] != 'N') verifyfiles(argv[2][0], rec.subdir, conftab[0].dlpathfile);
        spent = cpuseconds() - start;
    } else {
        if (!load(rec)) return 1;
        markmoves(std::atoi(argv[2]));
        // "Process DIR Files": operate on the files (the board's default, Y), no duplicate
        // check, no colorizing.
        headlesskeys({KEY_ENTER, KEY_ENTER, KEY_ENTER});
        const double start = cpuseconds();
        if (applymarks(rec, conftab[0].dlpathfile, 0, 1, false) != 0) return 1;
        spent = cpuseconds() - start;
    }
    const unsigned long digest = storedigest();
    virtfree(reccount);
    consoleclose();
    std::printf("%.3f %016lx\n", spent, digest);
    return 0;
}
