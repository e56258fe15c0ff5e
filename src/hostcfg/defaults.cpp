#include "hostcfg/defaults.h"

#include <cstring>

defaultsrec defrec{};
defaultsrec defsaved{};
uint16_t ramactive = 0;

void setdefaults(defaultsrec* rec) {
    std::memset(rec, 0, sizeof *rec);
    rec->updatedate = 0;
    rec->nonstop = 0;
    rec->deletetagged = 'N';
    rec->maxlines = 1000;
    rec->diskfiles = 0;
    rec->performops = 'Y';
    rec->verifyexist = 'N';
    rec->checkdupes = 0;
    rec->colorize = 0;
    std::memset(rec->scanconfs, 'X', 40);
    std::memset(rec->listconfs, 'X', 40);
    static constexpr uint16_t colours[9] = {11, 6, 3, 2, 14, 12, 2, 15, 15};
    std::memcpy(rec->colors, colours, sizeof colours);
    rec->maxscanfiles = 10000;
    rec->zerobyte = 1;
}

void setviewers(defaultsrec* rec) {
    viewerentry builtin[2]{};
    std::strcpy(builtin[0].ext, "ARC");
    std::strcpy(builtin[0].cmd, "INTERNAL");
    std::strcpy(builtin[1].ext, "ZIP");
    std::strcpy(builtin[1].cmd, "INTERNAL");
    std::memcpy(rec->viewers, builtin, sizeof builtin);
}
