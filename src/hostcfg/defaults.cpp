#include "hostcfg/defaults.h"

#include <cstring>

#include "fileio/checked.h"
#include "fileio/progstate.h"
#include "kit/video.h"
#include "listing/strings.h"
#include "platform/dos.h"

defaultsrec defrec{};
defaultsrec defsaved{};
uint16_t ramactive = 0;
char defpath[66] = "TLVFILER.DEF";

unsigned linelimit() {
    return defrec.maxlines > 0 ? static_cast<unsigned>(defrec.maxlines) : 0;
}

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

namespace {

enum class deffile { missing, unreadable, older, current };

// Size class of TLVFILER.DEF; the file stays open (handle) unless it counts as missing.
// A file that is there but does not open (a failing disk, no permission) is unreadable:
// replacing it with the built-in defaults would lose the sysop's settings.
deffile classify(int& handle) {
    handle = namedopen(defpath, OPEN_READ);
    if (handle < 0)
        return lasterror == 2 || lasterror == 3 ? deffile::missing : deffile::unreadable;
    const int32_t size = dosseek(handle, 0, 2);
    if (size == static_cast<int32_t>(DEFREC_SIZE)) return deffile::current;
    if (size == static_cast<int32_t>(DEFREC_OLDSIZE)) return deffile::older;
    dosclose(handle);
    handle = -1;
    return deffile::missing;
}

// Every text field is cut to its size so that nothing reads past it.
template <size_t N>
void stripblanks(char (&field)[N]) {
    field[N - 1] = '\0';
    striptrailing(field, ' ');
}

void cleanfields(defaultsrec* rec) {
    stripblanks(rec->offlinedir);
    rec->scanconfs[sizeof rec->scanconfs - 1] = '\0';
    rec->listconfs[sizeof rec->listconfs - 1] = '\0';
    stripblanks(rec->backupdir);
    stripblanks(rec->ramorigdir);
    stripblanks(rec->ramnewdir);
    for (viewerentry& viewer : rec->viewers) {
        stripblanks(viewer.ext);
        stripblanks(viewer.cmd);
    }
}

// A file that could not be read leaves the built-in defaults rather than a zeroed record
// (no line limit, no conference chosen). False when the file could not be read.
bool readfile(int handle) {
    std::memset(&defsaved, 0, sizeof defsaved);
    dosseek(handle, 0, 0);
    const int count = chkread(handle, &defsaved, DEFREC_SIZE);
    dosclose(handle);
    if (count < 0) {
        setdefaults(&defsaved);
        setviewers(&defsaved);
    }
    cleanfields(&defsaved);
    return count >= 0;
}

}  // namespace

void loaddefaults() {
    int handle = -1;
    const deffile kind = classify(handle);
    bool read = false;
    if (kind == deffile::missing || kind == deffile::unreadable) {
        setdefaults(&defsaved);
        setviewers(&defsaved);
    } else {
        read = readfile(handle);
    }
    // A batch run on the built-in settings instead of the sysop's did not do what was
    // asked of it: its exit code tells.
    if (kind == deffile::unreadable || (kind != deffile::missing && !read)) batchfailed();
    if (kind == deffile::missing || (kind == deffile::older && read)) {
        printat(0, 1, "Creating a new TLVFILER.DEF file", 15);
        setviewers(&defsaved);
        savedefaults(&defsaved);
    }
    addslash(defsaved.backupdir);
    addslash(defsaved.offlinedir);
    ramactive = static_cast<uint16_t>(std::strlen(defsaved.ramorigdir));
    if (ramactive != 0) {
        addslash(defsaved.ramorigdir);
        addslash(defsaved.ramnewdir);
    }
    defrec = defsaved;
}

int savedefaults(const defaultsrec* rec) {
    const int handle = chkcreate(defpath, OPEN_WRITE, 0);
    if (handle < 0) return -1;
    if (chkwrite(handle, rec, DEFREC_SIZE) != 0) {
        dosclose(handle);
        return -1;
    }
    return chkclose(handle);
}
