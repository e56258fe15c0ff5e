/*
 * Reads the work list twice: once to find out whether a record starting with '-' exists, then, if
 * the user agrees, to delete the file each such record names. Each result is shown as a line, and
 * a failed deletion does not stop the rest.
 */
#include "maint/deletequeued.h"

#include <cstdio>

#include "fileio/bfile.h"
#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/zerofile.h"
#include "platform/dos.h"

namespace {

constexpr int RECORDLINE_MAX = 255;

bool anyqueued(bfile* list) {
    char line[RECORDLINE_MAX + 1];
    while (bgets(line, sizeof line, list) == 0)
        if (line[0] == '-') return true;
    return false;
}

bool agreed() {
    // 'A' deletes without asking; 'Y' only preselects Yes in the question.
    if (defrec.deletetagged == 'A') return true;
    msgclear();
    msgblk.line1 = {16, "There are files on disk marked for deletion", uicolors[13]};
    msgblk.line2 = {17, "The entries in the DIR files have already been removed", uicolors[13]};
    return msgask("Do you want to delete them (TLVFiler cannot UnErase files)",
                  defrec.deletetagged == 'Y' ? 'Y' : 'N') == 1;
}

void deleteone(const char* line) {
    // The path follows a three-character prefix such as "-+ ".
    const char* path = line + 3;
    const bool zero = line[1] == '+' && defrec.zerobyte != 0;
    char message[RECORDLINE_MAX + 48];
    if (zerofile(path, zero) != 0) {
        std::snprintf(message, sizeof message, "Unchanged : unable to delete %s", path);
        showline(message, uicolors[2]);
        return;
    }
    std::snprintf(message, sizeof message,
                  zero ? "Removed   : %s and left a 0-byte file" : "Deleted   : %s", path);
    showline(message, uicolors[11]);
}

}  // namespace

void deletequeued() {
    bfile list{};
    if (chkbopen(WORKLIST_NAME, OPEN_READ | SHARE_DENYNONE, &list) != 0) return;
    if (anyqueued(&list) && agreed()) {
        // The search stopped just after the first match, so without rewinding that record would be
        // skipped.
        brewind(&list);
        char line[RECORDLINE_MAX + 1];
        // Requiring three characters keeps line + 3 within the string, at worst on its terminator.
        while (bgets(line, sizeof line, &list) == 0)
            if (line[0] == '-' && line[1] != '\0' && line[2] != '\0') deleteone(line);
    }
    bclose(&list);
}
