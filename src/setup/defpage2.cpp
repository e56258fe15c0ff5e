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
#include "setup/pathroom.h"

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

// On Linux a command's case matters (head -n 1, /usr/bin/cat): it is kept as typed.
constexpr quest viewercmd(int k) {
    const auto row = static_cast<uint8_t>(17 + k);
    return {'S',    anychars, 370, 28, row, 30, 0, "DOS Command", nullptr, defrec.viewers[k].cmd,
            nullptr};
}

// The directories get their final backslash when the page is left: each must have room
// for it in its field.
template <size_t SIZE>
constexpr quest pathquest(uint16_t help, uint8_t row, const char* label, char (&field)[SIZE]) {
    return {'U', pathchars, help, 2, row, 30, 0, label, nullptr, field, checkpathroom<SIZE>};
}

quest page2[QUESTIONS] = {
    {'U', confchars, 362, 2, 4, 40, 0, "Include Conferences in File List", nullptr,
     defrec.listconfs, nullptr},
    {'U', confchars, 363, 2, 5, 40, 0, "Include for Missing/Dupe Scan   ", nullptr,
     defrec.scanconfs, nullptr},
    {'L', numberchars, 364, 2, 7, 5, 1,
     "Maximum number of files allowed in Scan for duplicate/missing files", nullptr, &scanlimit,
     checkscanlimit},
    pathquest(365, 9, "Off-line directory", defrec.offlinedir),
    pathquest(366, 10, "Backup directory  ", defrec.backupdir),
    pathquest(367, 13, "Original Directory", defrec.ramorigdir),
    pathquest(368, 14, "New Directory     ", defrec.ramnewdir),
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
