/*
 * Edits the first page of defaults as a table of ten questions. Most answers go straight into
 * defrec through the pointers in the table, while the line limit passes through a separate
 * variable before and after each round of questions. defexit then compares defrec with the saved
 * record, and the page repeats until keystate comes back as Esc.
 */
#include <cstring>

#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "kit/forms.h"
#include "kit/video.h"
#include "setup/defexit.h"
#include "setup/defpages.h"
#include "setup/numberrange.h"

namespace {

constexpr int QUESTIONS = 10;
constexpr int16_t MAXLINES_LOW = 1;
// The largest value an int16_t holds, so an accepted limit always fits the variable it is edited
// in.
constexpr int16_t MAXLINES_HIGH = 32767;

// The record is packed, so the 16-bit line limit is edited in an aligned copy.
int16_t maxlines = 0;

int16_t checkmaxlines(int16_t phase) {
    return numberrange(phase, MAXLINES_LOW, MAXLINES_HIGH);
}

quest page1[QUESTIONS] = {
    {'I', numberchars, 352, 2, 3, 5, 1, "Maximum number of lines allowed in DIR file editor",
     nullptr, &maxlines, checkmaxlines},
    {'Y', yesnochars, 353, 2, 5, 1, 0,
     "Include files found on DISK that are not listed in the DIR file", nullptr, &defrec.diskfiles,
     nullptr},
    {'C', saveanswers, 354, 2, 7, 1, 0,
     "Verify file existence (Y=attached directory, N=No, A=All download paths)", nullptr,
     &defrec.verifyexist, nullptr},
    {'C', saveanswers, 355, 2, 9, 1, 0, "Perform operation (Move/Rename/Delete) on marked files",
     nullptr, &defrec.performops, nullptr},
    {'Y', yesnochars, 356, 2, 11, 1, 0,
     "Check for duplicate files in each text DIR listing processed", nullptr, &defrec.checkdupes,
     nullptr},
    {'Y', yesnochars, 357, 2, 13, 1, 0, "Colorize each text DIR listing processed", nullptr,
     &defrec.colorize, nullptr},
    {'Y', yesnochars, 358, 2, 15, 1, 0,
     "Perform DIR processing in NON-STOP mode (no pause when screen full)", nullptr,
     &defrec.nonstop, nullptr},
    {'C', saveanswers, 359, 2, 17, 1, 0,
     "Delete tagged files from disk (Y=Yes, N=No, A=Always i.e. don't ask)", nullptr,
     &defrec.deletetagged, nullptr},
    {'Y', yesnochars, 360, 2, 19, 1, 0, "Update FILE DATE with date found on disk file", nullptr,
     &defrec.updatedate, nullptr},
    {'Y', yesnochars, 361, 2, 21, 1, 0,
     "Create 0-Byte file when moving OFF-LINE or creating DELETED entries", nullptr,
     &defrec.zerobyte, nullptr},
};

}  // namespace

void defpage1() {
    initquest(page1, QUESTIONS);
    clearbox(1, 1, 78, 23, uicolors[0]);
    do {
        // Loaded anew on each pass, so a return to editing starts from the limit now in defrec.
        maxlines = defrec.maxlines;
        // The second argument is the index of the last question, not their number: 9 for ten
        // questions.
        askquest(page1, QUESTIONS - 1, 0, "Defaults", "", 1, 0);
        // Must come before defexit, which compares and saves defrec; a limit still in the copy
        // would be missed by both.
        defrec.maxlines = maxlines;
        defexit();
    } while (keystate != KS_ESC);
    freequest(page1, QUESTIONS);
    keystate = KS_NONE;
}
