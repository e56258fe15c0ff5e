/*
 * Edits the second page of defaults: conference strings, the scan limit, directories and the
 * external viewers. The questions write into defrec, except for the scan limit, which is widened
 * into a variable of its own and narrowed back afterwards. Each round then tidies the paths and
 * sets ramactive before defexit compares the record with the saved one, and the page repeats until
 * keystate is Esc.
 */
#include <cstdint>
#include <cstring>

#include "hostcfg/defaults.h"
#include "kit/fields.h"
#include "kit/forms.h"
#include "kit/video.h"
#include "listing/strings.h"
#include "setup/defexit.h"
#include "setup/defpages.h"
#include "setup/numberrange.h"

namespace {

constexpr int VIEWERS = 6;
constexpr int FIRSTVIEWER = 7;  // questions 7 + 2k and 8 + 2k: extension and command of viewer k
// Seven questions come before the viewers and each viewer takes two, so 7 + 2 * 6 = 19; the order
// of page2 must match.
constexpr int QUESTIONS = FIRSTVIEWER + 2 * VIEWERS;
constexpr int32_t SCANLIMIT_LOW = 1;
constexpr int32_t SCANLIMIT_HIGH = UINT16_MAX;

// A conference is in (X) or out (blank).
constexpr uint8_t confchars[] = {0x02, ' ', 'X'};

// The unsigned 16-bit scan limit is edited as a 32-bit number.
int32_t scanlimit = 0;

// Keeps the 32-bit number within 1 to 65535, so that the cast back to 16 bits in defpage2 loses
// nothing.
int16_t checkscanlimit(int16_t phase) {
    return numberrange(phase, SCANLIMIT_LOW, SCANLIMIT_HIGH);
}

// Viewer k has row 17 + k to itself, so the six viewers fill rows 17 to 22; its command sits on
// the same row from column 28.
constexpr quest viewerext(int k) {
    const auto row = static_cast<uint8_t>(17 + k);
    return {'U',    anychars, 369, 2, row, 3, 0, "File Extension", nullptr, defrec.viewers[k].ext,
            nullptr};
}

constexpr quest viewercmd(int k) {
    const auto row = static_cast<uint8_t>(17 + k);
    return {'U',    anychars, 370, 28, row, 30, 0, "DOS Command", nullptr, defrec.viewers[k].cmd,
            nullptr};
}

quest page2[QUESTIONS] = {
    {'U', confchars, 362, 2, 4, 40, 0, "Include Conferences in File List", nullptr,
     defrec.listconfs, nullptr},
    {'U', confchars, 363, 2, 5, 40, 0, "Include for Missing/Dupe Scan   ", nullptr,
     defrec.scanconfs, nullptr},
    {'L', numberchars, 364, 2, 7, 5, 1,
     "Maximum number of files allowed in Scan for duplicate/missing files", nullptr, &scanlimit,
     checkscanlimit},
    {'U', pathchars, 365, 2, 9, 30, 0, "Off-line directory", nullptr, defrec.offlinedir, nullptr},
    {'U', pathchars, 366, 2, 10, 30, 0, "Backup directory  ", nullptr, defrec.backupdir, nullptr},
    {'U', pathchars, 367, 2, 13, 30, 0, "Original Directory", nullptr, defrec.ramorigdir, nullptr},
    {'U', pathchars, 368, 2, 14, 30, 0, "New Directory     ", nullptr, defrec.ramnewdir, nullptr},
    viewerext(0),
    viewercmd(0),
    viewerext(1),
    viewercmd(1),
    viewerext(2),
    viewercmd(2),
    viewerext(3),
    viewercmd(3),
    viewerext(4),
    viewercmd(4),
    viewerext(5),
    viewercmd(5),
};

// The ruler starts at column 37 with M for conference 0, so conference n stands at column 37 + n;
// the tens digits above it begin at column 47. Its 40 places match the width of the conference
// fields.
void fixedtexts() {
    printat(47, 2, "1         2         3", uicolors[13]);
    printat(37, 3, "M123456789012345678901234567890123456789", uicolors[13]);
    printat(2, 12, "Replacement directory for RAM disk usage (leave Original blank if unused)",
            uicolors[13]);
    printat(2, 16, "File VIEWERS - filename extentions and commands for executing viewers",
            uicolors[13]);
}

// The directories end with a backslash as the rest of the program builds names from them;
// the conference strings keep their blanks, which leave conferences out.
void cleanpaths() {
    striptrailing(defrec.offlinedir, ' ');
    striptrailing(defrec.backupdir, ' ');
    striptrailing(defrec.ramorigdir, ' ');
    striptrailing(defrec.ramnewdir, ' ');
    addslash(defrec.backupdir);
    addslash(defrec.offlinedir);
    // Taken after the blanks are stripped and before a backslash is added: "C:\RAM" gives 6, and
    // an empty Original directory gives 0, which leaves both RAM disk paths without a backslash.
    ramactive = static_cast<uint16_t>(std::strlen(defrec.ramorigdir));
    if (ramactive != 0) {
        addslash(defrec.ramorigdir);
        addslash(defrec.ramnewdir);
    }
    for (viewerentry& viewer : defrec.viewers) {
        striptrailing(viewer.ext, ' ');
        striptrailing(viewer.cmd, ' ');
    }
}

}  // namespace

void defpage2() {
    initquest(page2, QUESTIONS);
    clearbox(1, 1, 78, 23, uicolors[0]);
    fixedtexts();
    do {
        scanlimit = defrec.maxscanfiles;
        askquest(page2, QUESTIONS - 1, 0, "Defaults", "", 1, 0);
        defrec.maxscanfiles = static_cast<uint16_t>(scanlimit);
        // Runs before defexit so that the comparison and the saved file both see the tidied paths.
        cleanpaths();
        defexit();
    } while (keystate != KS_ESC);
    freequest(page2, QUESTIONS);
    keystate = KS_NONE;
}
