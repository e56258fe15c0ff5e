#include "listops/fileslist.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fileio/checked.h"
#include "fileio/copy.h"
#include "fileio/progstate.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "hostcfg/lookup.h"
#include "kit/frame.h"
#include "kit/msgbox.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/strings.h"
#include "listops/escpoll.h"
#include "listops/hostmissing.h"
#include "listops/listingfile.h"
#include "listops/scrollout.h"
#include "listops/showline.h"
#include "listops/webpage.h"
#include "listops/worklist.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace {

const char* const FILESLIST_NAME = "TLVFILES.LST";

void nowork() {
    if (batchmode) {
        scrollout("Error!  I have no work to do!", uicolors[2]);
        delaycs(200);
        return;
    }
    msgclear();
    msgblk.line1 = {16, "Error!  I have no work to do!", uicolors[2]};
    msgblk.line2 = {17, "Return to the Main Menu, select Defaults Page 2 and enter a",
                    uicolors[13]};
    msgblk.line3 = {18, "list of conferences to scan when creating TLVFILES.LST.", uicolors[13]};
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgbox();
}

bool confirmed() {
    msgclear();
    return msgask("Create TLVFILES.LST from DIR files", 'N') == 1;
}

// The first listing makes the list anew, the others are appended; `in` is the listing
// opened, or -1 for one to be opened by name.
int addlisting(int in, const char* path, bool first) {
    if (in < 0)
        return first ? copyfile(path, FILESLIST_NAME, COPY_STOPCTRLZ | COPY_OWNFILE)
                     : appendfile(path, FILESLIST_NAME, COPY_STOPCTRLZ);
    return first ? copyfrom(in, path, FILESLIST_NAME, COPY_STOPCTRLZ | COPY_OWNFILE)
                 : appendfrom(in, path, FILESLIST_NAME, COPY_STOPCTRLZ);
}

enum dirresult { DIR_STOP, DIR_SKIPPED, DIR_DONE };

// Add one DIR's listing to the files list. A skipped DIR (no record, no path, a listing
// already in the list) is not followed by a keyboard poll.
dirresult adddir(uint8_t conf, uint16_t dir, bool* first) {
    dirrec rec{};
    if (getdirrec(conf, dir, &rec) != 0 || rec.path[0] == '\0' || inworklist(rec.path))
        return DIR_SKIPPED;
    if (queueunsaved(rec.path, "", rec.sort) != 0) return DIR_STOP;
    scrollout(rec.path, uicolors[11]);
    // One quiet open both finds the listing and reads it. A listing that is there but does
    // not open so is opened under the retry policy, which reports why.
    int in = dosopen(rec.path, OPEN_READ | SHARE_DENYWRITE);
    if (in < 0) {
        if (!listingfile(rec.path)) return DIR_DONE;
        in = chkopen(rec.path, OPEN_READ | SHARE_DENYWRITE);
    }
    int result = COPY_OPENFAIL;
    if (in >= 0) {
        // The web page reads the listing first; the copy then reads it again from its start
        // (by its name, should the handle not go back there). A listing that could not be
        // read for the page ends the run as a failed copy does.
        if (!webadd(in, conf, dir, rec.descr)) {
            dosclose(in);
            result = COPY_READFAIL;
        } else {
            if (dosseek(in, 0, 0) != 0) {
                dosclose(in);
                in = -1;
            }
            result = addlisting(in, rec.path, *first);
        }
    }
    // The list stays open for the listings that follow.
    if (*first && result == 0) appendhold(FILESLIST_NAME);
    *first = false;
    if (result != 0) outabort = 1;
    return DIR_DONE;
}

// A batch run says where the page is, for the sysop who publishes it.
void tellwebpage() {
    std::string where;
    if (dostolinux(WEBFILES_NAME, where) != 0) where = WEBFILES_NAME;
    const std::string line = "Web page written to " + where;
    if (plainoutput())
        consoleplainline(line);
    else
        scrollout(line.c_str(), uicolors[10]);
}

}  // namespace

void fileslist() {
    if (!hostready()) return;
    striptrailing(defrec.listconfs, ' ');
    const size_t positions = std::min<size_t>(std::strlen(defrec.listconfs), highconf + 1u);
    if (positions == 0) {
        nowork();
        return;
    }
    if (!batchmode && !confirmed()) return;
    if (worklistcreate() != 0) return;
    clsattr(uicolors[0]);
    mainframe("Create list of files", "");
    // A stop asked for in an earlier command must not silently empty this one, and its
    // message count must not bring a pause before the first line.
    outabort = 0;
    outlines = 0;
    bool first = true;
    bool stopped = false;
    webbegin();
    const dirwalk walk;
    for (size_t conf = 0; conf < positions && !outabort && !stopped; ++conf) {
        if (static_cast<uint8_t>(defrec.listconfs[conf]) <= ' ') continue;
        scrollout(conftab[conf].name, uicolors[10]);
        const int last = dircounts[conf] + (conftab[conf].skipupload == 0 ? 1 : 0);
        for (int dir = 1; dir <= last && !outabort && !stopped; ++dir) {
            const dirresult done =
                adddir(static_cast<uint8_t>(conf), static_cast<uint16_t>(dir), &first);
            stopped = done == DIR_STOP;
            if (done == DIR_DONE && escpoll()) outabort = 1;
        }
    }
    if (appendrelease() != 0) outabort = 1;
    if (webend() && batchmode) tellwebpage();
    worklistclose();
    if (!batchmode && !outabort) closingscroll();
}
