#include "frame/initprog.h"

#include "frame/cnffile.h"
#include "frame/mainmenu.h"
#include "frame/progfiles.h"
#include "hostcfg/datafile.h"
#include "hostcfg/defaults.h"
#include "hostcfg/dirlst.h"
#include "kit/frame.h"
#include "kit/help.h"
#include "kit/kitinit.h"
#include "kit/scroll.h"
#include "kit/video.h"

const char* const TITLE1 = "TLVFiler - A Utility for Tolvane Directories";
const char* const TITLE2 = "DIR file maintenance for the Tolvane sysop, Linux edition";

namespace {

constexpr int GENERAL_HELP = 119;

}  // namespace

// Files are opened untranslated everywhere on Linux, so the binary default mode of the
// stream files needs no step here.
void initprog() {
    helpgeneral = GENERAL_HELP;
    sysfile(hlppath, "ZADOR", ".HLP");
    sysfile(clrpath, "ZADOR", ".CLR");
    sysfile(defpath, "TLVFILER", ".DEF");
    sysfile(cnfpath, "ZADOR", ".CNF");
    kitinit();
    printcur(0, 0, "Initializing, please wait...", 15);
    readcnf(cnfblock, cnfpath);
    scaleinit(15, 177, 5);
    readdatafile("14.", 1);
    definemenus();
    titleline[0] = TITLE1;
    titleline[1] = TITLE2;
    loaddefaults();
    filldircounts();
}
