#include "fileio/fileerror.h"

#include <cstdio>

#include "fileio/critical.h"
#include "fileio/progstate.h"
#include "kit/sound.h"
#include "kit/video.h"
#include "platform/console.h"

char handlepath[DOS_MAXHANDLES][HANDLEPATH_SIZE];

const char* const OP_OPENING = "Opening";
const char* const OP_READING = "Reading";
const char* const OP_WRITING = "Writing";

namespace {

constexpr int QUIET_RETRIES = 3;
constexpr unsigned QUIET_PAUSE_CS = 25;
constexpr unsigned ABORT_PAUSE_CS = 200;
constexpr uint8_t ABORT_SCREEN_ATTR = 0x07;
constexpr uint8_t ABORT_TEXT_ATTR = 0x0F;
const char* const ABORT_TEXT =
    "An error has occured.  The /RETRY:## parameter has forced an abort!";

bool unattended() {
    return consolebackend() == consolekind::batch;
}

// The /RETRY limit is used up: tell the operator, and leave the caller to abandon the
// operation; the program goes on, but ends with exit code 1. The pause is for a reader.
int forcedabort() {
    clsattr(ABORT_SCREEN_ATTR);
    cursorshape(1);
    printat(0, 0, ABORT_TEXT, ABORT_TEXT_ATTR);
    consoleprintafter(std::string(ABORT_TEXT) + "\n");
    if (!unattended()) delaycs(ABORT_PAUSE_CS);
    exitcode = 1;
    return -1;
}

bool retryable() {
    return erraction == 1 || erraction == 2;
}

// A cancelled countdown gave the operation up: a batch run's exit code must tell, or cron
// would take the run for a success.
int giveup() {
    batchfailed();
    return -1;
}

// Errors that no wait mends: a missing file or directory, a drive that is not there, a
// refused access (a link that leaves the drives included) stay as they are however
// often a run without anybody at the screen tries again.
bool waitmendsnot() {
    switch (lasterror) {
        case 2:   // file not found
        case 3:   // path not found
        case 5:   // access denied
        case 15:  // invalid drive
        case DOSERR_LINKOUT:
            return true;
        default:
            return false;
    }
}

}  // namespace

void sethandlepath(int handle, const char* path) {
    if (handle < 0 || handle >= DOS_MAXHANDLES) return;
    std::snprintf(handlepath[handle], HANDLEPATH_SIZE, "%s", path);
}

const char* pathofhandle(int handle) {
    if (handle < 0 || handle >= DOS_MAXHANDLES) return "";
    return handlepath[handle];
}

void mapcritical() {
    if (lasterror != DOSERR_CRITICAL) return;
    lasterror = static_cast<uint16_t>(CRITERR_BASE + critcode);
    erraction = 1;
}

int fileerror(int count, const char* path, const char* opname) {
    mapcritical();
    // Reported at once and given up, so that a run from cron over a missing drive ends in
    // seconds, not hours.
    if (unattended() && waitmendsnot()) {
        errreport(path, opname);
        exitcode = 1;
        return -1;
    }
    if (retryable()) {
        ++count;
        if (count > retrylimit) return forcedabort();
        if (count <= QUIET_RETRIES) {
            delaycs(QUIET_PAUSE_CS);
            return count;
        }
        return errwindow(path, opname, 1) == -1 ? giveup() : count;
    }
    if (retrylimit == RETRY_UNLIMITED) {
        errwindow(path, opname, 0);
        return -1;
    }
    errwindow(path, opname, 1);
    return forcedabort();
}

int closefailure(const char* path) {
    mapcritical();
    erraction = 3;
    fileerror(0, path, OP_WRITING);
    return -1;
}
