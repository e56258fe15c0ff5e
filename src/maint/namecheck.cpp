/*
 * Checks names typed into a listing and reports a refused one on a single message row. Accepting a
 * name does not blank that row, so an earlier notice stays until clearnamenotice is called.
 */
#include "maint/namecheck.h"

#include <string>

#include "kit/sound.h"
#include "kit/video.h"
#include "listing/entry.h"
#include "listing/strings.h"
#include "platform/dos_names.h"

namespace {

constexpr int NOTICE_ROW = 2;

}  // namespace

bool acceptname(const char* name) {
    if (dosvisiblename(name)) return true;
    beep();
    clearnamenotice();
    printcenter(NOTICE_ROW, "Not a DOS file name: 1-8 characters, then a dot and up to 3 more",
                uicolors[10]);
    return false;
}

bool acceptentrytext(const char* text) {
    if (linekind(text) != LINE_ENTRY) return true;
    // copy adds no terminator; the zeroed buffer, one byte longer than the longest name, supplies
    // it.
    char name[ENTRYNAME_MAX + 1] = "";
    std::string(text).copy(name, ENTRYNAME_MAX);
    striptrailing(name, ' ');
    return acceptname(name);
}

void clearnamenotice() {
    clearbox(1, NOTICE_ROW, 78, NOTICE_ROW, uicolors[0]);
}
