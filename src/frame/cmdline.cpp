#include "frame/cmdline.h"

#include <cstdint>
#include <cstring>

#include "fileio/progstate.h"
#include "frame/tokens.h"
#include "hostcfg/defaults.h"
#include "kit/frame.h"
#include "kit/video.h"
#include "listing/strings.h"
#include "listops/dupscan.h"
#include "listops/fileslist.h"
#include "listops/sortcolorize.h"
#include "listops/worklist.h"
#include "maint/batchadd.h"
#include "platform/console.h"

namespace {

constexpr size_t SWITCH_TEXT_MAX = 119;
constexpr char ADD_SWITCH[] = "ADD";  // three letters: its fourth compared is the end

}  // namespace

switchop switchops[SWITCH_COUNT] = {sortcolorize, fileslist, dupscan};
switchop addswitch = adduploads;

void scanretry(int argc, char** argv) {
    for (int index = argc - 1; index >= 1; --index) {
        char* arg = argv[index];
        if (arg[0] != '/') continue;
        upcase(arg);
        if (kwmatch(arg + 1, "RETR") == 1) {
            retrylimit = static_cast<uint16_t>(argnum(arg + 1) + 3);
        }
    }
}

void runswitch(char* arg) {
    if (arg[0] != '/') return;
    defrec.nonstop = 1;
    upcase(arg);
    char text[SWITCH_TEXT_MAX + 1] = {};
    std::strncpy(text, arg + 1, SWITCH_TEXT_MAX);
    const char* word = nexttoken(text);
    if (word == nullptr) return;
    if (std::strncmp(word, ADD_SWITCH, 4) == 0) {
        addswitch();
        return;
    }
    const int op = kwmatch(word, "COLOLISTSCAN");
    if (op == 0) return;
    // The word after COLO (";SORT") is for the sort to read.
    coloword = op == 1 ? nexttoken(nullptr) : nullptr;
    // The word after SCAN (";SAME") is for the scan to read.
    scanword = op == 3 ? nexttoken(nullptr) : nullptr;
    switchops[op - 1]();
    coloword = nullptr;
    scanword = nullptr;
}

void runbatch(int argc, char** argv) {
    scanretry(argc, argv);
    batchmode = 1;
    clsattr(uicolors[0]);
    mainframe(titleline[0], titleline[1]);
    worklistbatch(true);
    for (int index = argc - 1; index >= 1 && !consoleoutputlost(); --index) runswitch(argv[index]);
    worklistbatch(false);
    // Standard output could not be written: the run was stopped, and its log is lost.
    if (consoleoutputlost()) exitcode = 1;
}
