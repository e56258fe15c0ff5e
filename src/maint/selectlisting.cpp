/*
 * Takes the operator through one round of maintaining a listing: choose a DIR, answer the check
 * questions, load the records, edit them and apply the changes. selectlisting drives the round and
 * calls askdir, askchecks and loadselection in that order, since each needs what the one before it
 * returned. The global keystate reports how a prompt was left, then decides whether finishpass
 * runs, and at the end tells the caller whether to go on. The loaded records live in the shared
 * record store, which is released before finishpass.
 */
#include "maint/selectlisting.h"

#include <cstdint>
#include <cstdio>

#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "kit/fields.h"
#include "kit/frame.h"
#include "kit/keys.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "listing/busy.h"
#include "listing/listingload.h"
#include "listing/virtual.h"
#include "maint/adddiskfiles.h"
#include "maint/applymarks.h"
#include "maint/editlisting.h"
#include "maint/filemaintpass.h"
#include "maint/verifyfiles.h"
#include "setup/direditor.h"

// Lives across passes, so a later pass starts from the DIR handled last. inputnum edits it in
// place, which means it can briefly hold a number out of range; askdir checks it before returning
// it.
int16_t curdir = 0;

namespace {

// The value keystate has after F2 ended the number prompt; askdir ties it to the key through
// hotkeys[0].
constexpr int16_t KS_DIREDITOR = 12;  // F2 at the DIR prompt

void nodirectories() {
    printat(12, 9, "There are NO directories specified for this selection.", uicolors[20]);
    printat(25, 13, "Press any key to continue...", uicolors[0]);
    int isext = 0;
    getkey(&isext, clockflag);
}

void showrange(int top) {
    char range[80];
    if (top == 0)
        std::snprintf(range, sizeof range, "The only available DIR number is 0 for PRIVATE");
    else
        std::snprintf(range, sizeof range,
                      "Available DIR numbers are 0 for PRIVATE and 1 through %d", top);
    clearbox(2, 5, 78, 5, uicolors[13]);
    printat(2, 5, range, uicolors[13]);
    char lines[80];
    std::snprintf(lines, sizeof lines, "Maximum number of lines (set in the defaults section): %d",
                  defrec.maxlines);
    printcenter(20, lines, uicolors[13]);
    printat(6, 22, " Press ESC to Exit  -or-  Press F2 to Edit DIR Configuration File ",
            uicolors[14]);
}

// The DIR.LST editor from the DIR prompt; the DIR count follows what it saved.
void editdirlst(uint8_t conf, int top) {
    direditor(conf, 0);
    dircounts[conf] = countdirlst(conftab[conf].dirlstpath);
    // A changed count moves the prompt to the new last DIR: with 5 DIRs before and 6 after, it
    // offers 6. With the count unchanged, curdir stays as it was.
    if (dircounts[conf] != top) curdir = dircounts[conf];
}

void showstep(int col, const char* text) {
    clearbox(1, 19, 78, 19, uicolors[13]);
    printat(col, 19, text, uicolors[10]);
}

// The highest DIR number the prompt offers: DIR numbers are 16-bit, so a DIR.LST too big
// for them ends the range at the largest.
int highestdir(uint8_t conf) {
    const int top = maxdir(conf);
    return top < INT16_MAX ? top : INT16_MAX;
}

// Digits of the highest DIR number, at least the 2 that DIRs below 100 need.
int promptwidth(int top) {
    // The loop adds a digit for each power of ten from 100 up: 99 gives 2, 100 gives 3, and 32767
    // leaves 327, 32 and 3, giving 5.
    int width = 2;
    for (int rest = top / 100; rest > 0; rest /= 10) ++width;
    return width;
}

}  // namespace

int askdir(uint8_t conf, bool first) {
    const confrec& c = conftab[conf];
    for (;;) {
        // Worked out again on each turn, because the editor behind F2 may have added or removed
        // DIRs.
        const int top = highestdir(conf);
        // `first` stays true for the whole call, so after F2 or a rejected number the field goes
        // back to the highest DIR instead of keeping what was typed.
        if (first) curdir = static_cast<int16_t>(top);
        // With no numbered DIRs, a conference can still offer DIR 0 if it has a privuplist; only
        // when both are absent is there nothing to ask.
        if (top == 0 && c.privuplist[0] == '\0') {
            nodirectories();
            return -1;
        }
        showrange(top);
        hotkeys[0] = {KEY_F2, static_cast<uint16_t>(KS_DIREDITOR)};
        char label[64];
        std::snprintf(label, sizeof label, "Enter Number of %.13s DIR to Edit", c.name);
        inputnum(2, 7, promptwidth(top), label, &curdir, 'I', 345);
        // The hot key belongs to this prompt alone.
        hotkeys[0].scan = 0;
        if (keystate == KS_DIREDITOR) {
            editdirlst(conf, top);
            continue;
        }
        if (keystate == KS_ESC) return -1;
        // The field width alone does not keep the number in range: with 5 DIRs the two-digit field
        // still accepts 42, which beeps and asks again.
        if (curdir >= 0 && curdir <= top) return curdir;
        beep();
    }
}

char askchecks(const dirrec& rec) {
    printat(2, 9, "Selected DIR Text File:", uicolors[11]);
    printat(26, 9, rec.path, uicolors[13]);
    printat(2, 11, "DIR File Description  :", uicolors[11]);
    printat(26, 11, rec.descr, uicolors[13]);
    const bool subdir = rec.subdir[0] != '\0';
    // inputstr takes its starting text as a string, so the single default letter gets a
    // terminator.
    const char start[2] = {defrec.verifyexist, '\0'};
    char reply[2];
    if (subdir) {
        printat(2, 10, "Attached Subdirectory :", uicolors[11]);
        printat(26, 10, rec.subdir, uicolors[13]);
        // The answer goes straight into defrec, where loadselection reads it later; it is not part
        // of the return value and remains set for later passes.
        inputnum(2, 13, 1, "Include files found on DISK that are not listed in the DIR file",
                 &defrec.diskfiles, 'Y', 353);
        if (keystate == KS_ESC) return 0;
        inputstr(2, 15, 1,
                 "Verify file existence (Y=attached directory, N=No, A=All download paths)", start,
                 reply, saveanswers, 1, 0, 354);
    } else {
        printat(2, 10, "No Attached Subdirectory", uicolors[13]);
        inputstr(2, 15, 1, "Verify file existence (N=No, A=All download paths)", start, reply,
                 saveanswers, 1, 0, 354);
    }
    if (keystate == KS_ESC) return 0;
    // The default letter is offered whether or not there is a subdirectory, so a default of Y can
    // be accepted here, where the prompt lists only N and A.
    if (!subdir && reply[0] == 'Y') return 'A';
    return reply[0];
}

loadresult loadselection(const dirrec& rec, uint8_t conf, uint16_t dir, char mode) {
    clearbox(1, 20, 78, 22, uicolors[13]);
    printcur(24, 20, "Reading files, please wait", uicolors[10]);
    printat(30, 22, "free memory:     K", uicolors[13]);
    busystart('.', 1, 32);
    if (readlisting(rec.path, linelimit(), conf, dir, 1) != 0) return LOAD_FAILED;
    // The check runs before disk files are added, so it covers just the entries read from the
    // listing; the added ones were found on disk anyway. Mode 'N' skips it.
    if (mode == 'Y' || mode == 'A') {
        busystart('.', 0, 128);
        showstep(18, "Verifying file existence, please wait");
        verifyfiles(mode, rec.subdir, conftab[conf].dlpathfile);
    }
    // The subdirectory has to be tested too: diskfiles may still be set from the defaults or an
    // earlier DIR when this one has no subdirectory and the question was not asked.
    if (defrec.diskfiles != 0 && rec.subdir[0] != '\0') {
        busystart('.', 0, 32);
        showstep(19, "Checking disk for files, please wait");
        if (adddiskfiles(rec.subdir, conf, dir) != 0) return LOAD_FULL;
    }
    return LOAD_EDIT;
}

void selectlisting(uint8_t conf, bool first) {
    const int dir = askdir(conf, first);
    if (dir < 0) {
        // This is the one exit that leaves Esc for the caller, and so ends File Maintenance. The
        // other exits leave KS_NONE, so Esc at the check questions gives up this DIR only.
        keystate = KS_ESC;
        return;
    }
    const uint16_t number = static_cast<uint16_t>(dir);
    dirrec rec;
    if (getdirrec(conf, number, &rec) != 0) {
        keystate = KS_NONE;
        return;
    }
    const char mode = askchecks(rec);
    if (mode == 0) {
        keystate = KS_NONE;
        return;
    }
    const char* pathlist = conftab[conf].dlpathfile;
    const loadresult loaded = loadselection(rec, conf, number, mode);
    // keystate Esc from here on skips the post-processing. An editor left without changes
    // leaves it at Esc: a listing only looked at sorts nothing and needs no closing pause.
    // A listing too big for the store was not edited either: its pass changed nothing.
    keystate = loaded == LOAD_EDIT ? KS_NONE : KS_ESC;
    if (loaded == LOAD_EDIT) {
        // Only a return of 1 leads to the apply step.
        if (editlisting(rec.descr, rec.subdir, pathlist, conf, dir) == 1) {
            keystate = KS_NONE;
            // A result of -1 from applymarks also skips finishpass, by way of keystate.
            if (applymarks(rec, pathlist, conf, dir, false) == -1) keystate = KS_ESC;
        } else {
            keystate = KS_ESC;
        }
    }
    // Runs for every load outcome, a failed or partial one included, so that the next pass does
    // not start with this one's records.
    virtfree(reccount);
    if (keystate != KS_ESC) finishpass();
    // The Esc used above to skip finishpass must not reach the caller, who would take it as the
    // end of File Maintenance.
    keystate = KS_NONE;
}
