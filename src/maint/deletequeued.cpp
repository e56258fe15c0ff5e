#include "maint/deletequeued.h"

#include <string>

#include "fileio/bfile.h"
#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/fitpaths.h"
#include "maint/zerofile.h"
#include "platform/dos.h"

namespace {

// Lines are read whole: the rest of a long move record is no deletion record, whatever
// character it begins with.
bool anyqueued(bfile* list) {
    for (std::string line; nextrecord(list, line);)
        if (line[0] == '-') return true;
    return false;
}

bool agreed() {
    if (defrec.deletetagged == 'A') return true;
    msgclear();
    msgblk.line1 = {16, "There are files on disk marked for deletion", uicolors[13]};
    msgblk.line2 = {17, "The entries in the DIR files have already been removed", uicolors[13]};
    return msgask("Do you want to delete them (TLVFiler cannot UnErase files)",
                  defrec.deletetagged == 'Y' ? 'Y' : 'N') == 1;
}

void deleteone(const std::string& line) {
    const std::string path = line.substr(3);
    const bool zero = line[1] == '+' && defrec.zerobyte != 0;
    if (zerofile(path.c_str(), zero) != 0) {
        showline(fitpaths("Unchanged : unable to delete ", path).c_str(), uicolors[2]);
        return;
    }
    showline(fitpaths(zero ? "Removed   : " : "Deleted   : ", path,
                      zero ? " and left a 0-byte file" : "")
                 .c_str(),
             uicolors[11]);
}

}  // namespace

void deletequeued() {
    bfile list{};
    if (chkbopen(WORKLIST_NAME, OPEN_READ | SHARE_DENYNONE, &list) != 0) return;
    if (anyqueued(&list) && agreed()) {
        brewind(&list);
        for (std::string line; nextrecord(&list, line);)
            if (line.size() > 3 && line[0] == '-') deleteone(line);
    }
    bclose(&list);
}
