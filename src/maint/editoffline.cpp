/*
 * Fills the record store with the off-line directory's files found on disk, lets the operator edit
 * that listing, then applies its marks; finishpass runs only when applymarks did not return -1 and
 * keystate is not Esc afterwards.
 */
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "kit/fields.h"
#include "kit/msgbox.h"
#include "kit/video.h"
#include "listing/busy.h"
#include "listing/entry.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/adddiskfiles.h"
#include "maint/applymarks.h"
#include "maint/editlisting.h"
#include "maint/filemaint.h"
#include "maint/filemaintpass.h"

void editoffline() {
    if (hostcheck() != 0) return;
    dirrec rec;
    if (getdirrec(OFFLINE_CONF, 0, &rec) != 0) return;
    if (rec.subdir[0] == '\0') {
        // Without it the search would list the current directory (the host's own files)
        // as the off-line directory.
        msgalert("No Off-line directory is set in the defaults", "");
        return;
    }
    virtinit(linelimit(), FILEENTRY_SIZE);
    reccount = 0;
    clearbox(15, 19, 64, 22, uicolors[13]);
    printcur(19, 19, "Checking disk for files, please wait", uicolors[10]);
    printat(30, 22, "free memory:     K", uicolors[13]);
    busystart('.', 0, 32);
    bool applied = false;
    // An unchanged or abandoned edit returns 0, so no marks are applied, but the store is still
    // freed below.
    if (adddiskfiles(rec.subdir, OFFLINE_CONF, 0) == 0 &&
        editlisting("OFF-LINE directory", rec.subdir, "", 0, 0) == 1) {
        // The editor's loop ends only on KS_ESC, so without this reset the old key could pass for
        // an Esc during applymarks and skip finishpass.
        keystate = KS_NONE;
        applied = applymarks(rec, "", OFFLINE_CONF, 0, true) != -1;
    }
    virtfree(reccount);
    if (applied && keystate != KS_ESC) finishpass();
}
