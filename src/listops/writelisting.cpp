#include "listops/writelisting.h"

#include "fileio/bfile.h"
#include "fileio/checked.h"
#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/colorize.h"
#include "platform/dos.h"

std::string gfilepath(const char* path) {
    return std::string(path) + "G";
}

int writelisting(const char* path, bool colorize) {
    const std::string target = colorize ? gfilepath(path) : std::string(path);
    bfile out{};
    // The colorized copy is the program's own output: a link in its place is replaced.
    const int own = colorize ? OPEN_OWNFILE : 0;
    if (chkbopen(target.c_str(), OPEN_WRITE | SHARE_DENYALL | own, &out) != 0) return -1;
    if (colorize) colorfilestart();
    int (*const format)(bfile*, const fileentry*) = colorize ? colorline : plainline;

    int result = 0;
    bool skipping = false;  // dropping the secondary lines of an entry marked for deletion
    bool written = true;    // the last line was written
    fileentry copy;
    for (int i = 0; i < reccount && result == 0; ++i) {
        const fileentry& rec = virtrecord(slottab + i, copy);
        bool write = true;
        if (rec.kind == LINE_TEXT) {
            skipping = false;
        } else if (rec.kind == LINE_ENTRY) {
            skipping = rec.ent.mark == MARK_DELETE;
            write = !skipping;
        } else if (rec.kind == LINE_MORE) {
            write = written;  // the rest of the line before goes where that line went
        } else {
            write = !skipping;
        }
        written = write;
        // The first failed write has been reported; the rest of the file would fail too.
        if (write) result = format(&out, &rec);
        busytick();
    }
    if (colorize && result == 0) result = bputs(COLORFILE_END, &out);
    const int closed = bclose(&out);
    return result != 0 ? -1 : closed;
}
