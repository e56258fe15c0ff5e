/*
 * Walks a ZIP archive's directory one entry at a time, passing each named member to zipline, then
 * turns the step that ended the walk into a closing line and an exit code.
 */
#include "viewers/zipview.h"

#include <string>

#include "fileio/bfile.h"
#include "viewers/viewframe.h"

namespace {

// The walk's last step; member when Esc at a page pause ended it.
zipstep listmembers(zipdir& dir) {
    zipstep step = dir.start();
    zipentry entry{};
    std::string name;
    while (step == zipstep::member) {
        step = dir.next(entry, name);
        // An entry with an empty name gets no line and stays out of the totals, but the walk goes
        // on.
        if (step == zipstep::member && !name.empty() && zipline(entry, name.c_str()) != 0) break;
    }
    return step;
}

}  // namespace

int zipview(const char* path) {
    bfile bf{};
    if (chkbopen(path, 0x20, &bf) != 0) {
        viewline("unable to open file");
        return 1;
    }
    // The totals are global and zipline adds to them, so a second listing would otherwise start
    // from the previous archive's sums.
    zipsums = ziptotals{};
    zipdir dir(&bf);
    const zipstep result = listmembers(dir);
    bclose(&bf);
    switch (result) {
        case zipstep::member:
            return 0;
        case zipstep::end:
            ziptotal();
            return 0;
        case zipstep::notzip:
            viewline("Not a ZIP file");
            return 1;
        case zipstep::invalid:
            viewline("Invalid ZIP file format");
            return 1;
        default:
            return 1;
    }
}
