// mkdemo <dir>: writes the demo board into <dir>, which becomes drive C: with the
// host directory <dir>/TOLVANE. The board is always the same, so tests can rely on it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "boardfiles.h"
#include "conferences.h"
#include "hostdata.h"
#include "listings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdemo <dir>\n");
        return 2;
    }
    const std::string root = argv[1];
    for (const char* top : {"TOLVANE", "FILES"}) {
        std::error_code error;
        const bool there = std::filesystem::exists(root + "/" + top, error);
        if (error) {
            std::fprintf(stderr, "mkdemo: cannot look at %s/%s: %s\n", root.c_str(), top,
                         error.message().c_str());
            return 1;
        }
        if (there) {
            std::fprintf(stderr, "mkdemo: %s/%s already exists; not overwriting a board\n",
                         root.c_str(), top);
            return 1;
        }
    }
    setboardroot(root);
    writetolvanedat();
    writecnames();
    writedirlsts();
    writedlpaths();
    writedefaults();
    makedir(OFFLINE_DIR);
    makedir(BACKUP_DIR);
    writelistings();
    std::printf("Demo board written to %s (run TLVFiler in %s/TOLVANE with TLVDRIVE_C=%s)\n",
                root.c_str(), root.c_str(), root.c_str());
    return 0;
}
