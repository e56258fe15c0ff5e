#include "listops/writelisting.h"

#include "fileio/bfile.h"
#include "fileio/checked.h"
#include "fileio/progstate.h"
#include "kit/msgbox.h"
#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "listops/colorize.h"
#include "platform/dos.h"
#include "platform/dos_names.h"

namespace {

// The copy's name is the listing's with "G" appended. A listing name of 8 characters (or
// with an extension of 3) gives no DOS name: DOS would have cut it, and the copy would
// have been written over the listing itself.
bool gfilenamed(const std::string& gfile, const char* listing) {
    const size_t cut = gfile.find_last_of("\\/:");
    std::string name = gfile.substr(cut == std::string::npos ? 0 : cut + 1);
    if (dosnormcomponent(name, false)) return true;
    msgalert("Not colorized: the name of its colorized copy is not a DOS name", listing);
    batchfailed();
    return false;
}

}  // namespace

std::string gfilepath(const char* path) {
    return std::string(path) + "G";
}

int writelisting(const char* path, bool colorize) {
    const std::string target = colorize ? gfilepath(path) : std::string(path);
    if (colorize && !gfilenamed(target, path)) return -1;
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
