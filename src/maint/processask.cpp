/*
 * Draws the question screen and asks up to three one-character questions, each offering its
 * default from the configuration. Every answer is stored before the next question is asked, so Esc
 * keeps the earlier answers and leaves the later settings as they were. Nothing is returned, so a
 * caller learns of the Esc from keystate.
 */
#include "maint/processask.h"

#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "kit/frame.h"
#include "kit/video.h"
#include "maint/applymarks.h"

char performans = 'N';

namespace {

// One upper-cased one-character answer field; false on Esc.
bool askone(int row, const char* label, char start, const uint8_t* answers, char* answer) {
    const char preset[2] = {start, '\0'};
    char result[2] = {start, '\0'};
    inputstr(4, row, 1, label, preset, result, answers, 1, 1, 0);
    *answer = result[0];
    return keystate != KS_ESC;
}

char yesno(uint8_t flag) {
    return flag ? 'Y' : 'N';
}

}  // namespace

void processask(const char* subdir) {
    clsattr(uicolors[0]);
    mainframe("Process DIR Files", "");
    printat(23, 22, " press ESC to abort processing ", uicolors[14]);
    if (subdir[0] != '\0') {
        printat(7, 5, "Y)es, perform operation on files in", uicolors[13]);
        printat(43, 5, subdir, uicolors[11]);
    } else {
        printat(7, 5, "----- no subdirectory attached to this DIR file", uicolors[13]);
    }
    printat(7, 6, "N)o,  modify text DIR listings only leaving physical files alone", uicolors[13]);
    printat(7, 7, "A)ll, perform operation on files found in ALL download paths", uicolors[13]);

    char answer = 'N';
    if (!askone(9, "Perform operation (Move/Rename/Delete) on marked files", defrec.performops,
                saveanswers, &answer))
        return;
    // Only Y and A let files be touched; any other character, such as a blank taken from the
    // defaults, becomes N.
    performans = answer == 'Y' || answer == 'A' ? answer : 'N';
    if (!askone(11, "Check for duplicate files in each text DIR listing processed",
                yesno(defrec.checkdupes), yesnochars, &answer))
        return;
    dupcheckflag = answer == 'Y' ? 1 : 0;
    if (!askone(13, "Colorize each text DIR listing processed", yesno(defrec.colorize), yesnochars,
                &answer))
        return;
    // This overwrites the default in memory, so the answer is also what the next call offers; the
    // other two questions start from defaults that are not changed here.
    defrec.colorize = answer == 'Y' ? 1 : 0;
}
