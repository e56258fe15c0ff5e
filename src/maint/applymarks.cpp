#include "maint/applymarks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fileio/bfile.h"
#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "kit/video.h"
#include "listing/listingload.h"
#include "listing/strings.h"
#include "listing/virtual.h"
#include "listops/escpoll.h"
#include "listops/showline.h"
#include "listops/worklist.h"
#include "maint/appendtarget.h"
#include "maint/applymarksrun.h"
#include "maint/deletequeued.h"
#include "maint/processask.h"
#include "maint/relinksecondary.h"
#include "maint/undolast.h"
#include "platform/dos.h"

uint8_t dupcheckflag = 0;

namespace {

void processtitle(const char* path) {
    clearbox(2, 3, 78, 3, uicolors[10]);
    printat(2, 3, "Processing", uicolors[10]);
    printat(14, 3, path, uicolors[10]);
}

void drawscreen(const char* path) {
    clearbox(1, 2, 78, 23, uicolors[0]);
    const std::string rule(78, '\xC4');
    printat(1, 4, rule.c_str(), uicolors[13]);
    printat(1, 20, rule.c_str(), uicolors[13]);
    processtitle(path);
    printat(9, 22, " press ESC to abort processing and leave files as they were ", uicolors[14]);
}

// The listing is backed up and queued, and its new content goes to a replacement file
// that takes its place only when complete. False when the listing must stay untouched.
bool openoutput(const dirrec& rec, bfile* out) {
    // A backup that failed leaves the listing out of the work list: nothing could put
    // it back, so it is not rewritten.
    if (backuplisting(rec.path, rec.sort, rec.descr) != 0 || !inworklist(rec.path)) return false;
    return chkbopen(rec.path, OPEN_WRITE | SHARE_DENYALL, out) == 0;
}

// The rest of a long line goes wherever its first record went.
void processmore(applyrun& run, const fileentry& rec, bfile* out) {
    if (run.headappended && appendtarget("", &rec, 0, "") != 0) {
        showline("Unchanged : unable to move the rest of a long line", uicolors[2]);
        run.abandoned = true;
        return;
    }
    if (run.headwritten && plainline(out, &rec) != 0) run.abandoned = true;
}

void processrecord(applyrun& run, int index, bfile* out) {
    fileentry rec{};
    virtfetch(index, &rec);
    if (rec.kind == LINE_MORE) {
        processmore(run, rec, out);
        return;
    }
    run.write = !run.offline;
    if (rec.kind == LINE_SECONDARY) {
        if (run.follow) {
            if (appendtarget("", &rec, 0, "") != 0) {
                showline("Unchanged : unable to move secondary line", uicolors[2]);
                run.abandoned = true;
                return;
            }
            if (!run.copied) run.write = false;
        }
        if (run.dropped) run.write = false;
    } else {
        run.follow = false;
        run.dropped = false;
        if (rec.kind == LINE_ENTRY) {
            applyentry(run, rec);
            virtupdate(index, &rec);
            if (run.abandoned) return;
        }
    }
    run.headwritten = run.write;
    run.headappended = run.follow;
    if (run.write && plainline(out, &rec) != 0) run.abandoned = true;
}

// The last lines of an abandoned run, read before the DIR prompt comes back.
void abandonreport(const restored& done) {
    char text[128];
    std::snprintf(text, sizeof text, "Abandoned : put back %d listing%s and %d file%s as they were",
                  done.listings, done.listings == 1 ? "" : "s", done.files,
                  done.files == 1 ? "" : "s");
    showline(text, uicolors[10]);
    if (done.left > 0) {
        std::snprintf(text, sizeof text, "            %d could not be put back (see above)",
                      done.left);
        showline(text, uicolors[2]);
    }
    closingpause();
}

}  // namespace

int applymarks(const dirrec& rec, const char* pathlist, int conf, int dir, bool offline) {
    outlines = 0;
    outabort = 0;
    resettargets();
    outcontinue = defrec.nonstop;
    processask(rec.subdir);
    if (keystate == KS_ESC) return 0;
    drawscreen(rec.path);
    if (worklistcreate() != 0) return -1;

    bfile out{};
    std::memset(outputlisting, 0, sizeof outputlisting);
    if (!offline) {
        if (!openoutput(rec, &out)) {
            worklistclose();
            return -1;
        }
        copytext(outputlisting, sizeof outputlisting, rec.path);
    }
    relinksecondary();

    applyrun run{&rec,  pathlist, conf,  dir,   offline, false,
                 false, false,    false, false, false,   false};
    for (int i = 0; i < reccount && !outabort; ++i) {
        processrecord(run, i, &out);
        if (run.abandoned || escpoll()) outabort = 1;
    }
    if (outabort == 0 && closetarget() != 0) outabort = 1;
    if (outabort == 0 && !offline && bclose(&out) != 0) outabort = 1;
    if (outabort != 0) {
        // The rewritten listing is given up: the old one stays. Targets already replaced
        // and the files moved go back through the work list below.
        resettargets();
        bdiscard(&out);
    }
    worklistclose();
    outputlisting[0] = '\0';
    if (outabort == 0) {
        deletequeued();
        return 0;
    }
    // Nothing of an abandoned run stays: its deletions are never made, and what it did
    // is put back.
    abandonreport(restorechanges());
    return -1;
}
