#include "kit/kitinit.h"

#include <cctype>
#include <cstring>

#include "kit/frame.h"
#include "kit/help.h"
#include "kit/video.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/multitask.h"

namespace {

bool settingoff(const char* name) {
    const char* value = dosgetenv(name);
    return value != nullptr && (value[0] == 'N' || value[0] == 'n');
}

// TLV holds option words; NMT, in any case and anywhere in it, skips the detection.
bool nomultitasker() {
    const char* value = dosgetenv("TLV");
    if (value == nullptr) return false;
    for (const char* p = value; p[0] != '\0'; ++p)
        if (toupper(static_cast<unsigned char>(p[0])) == 'N' &&
            toupper(static_cast<unsigned char>(p[1])) == 'M' &&
            toupper(static_cast<unsigned char>(p[2])) == 'T')
            return true;
    return false;
}

}  // namespace

void kitinit() {
    if (!nomultitasker()) mtdetect();
    readcolors();
    videoinit();
    memcpy(uicolors, video.colour ? colorset : monoset, UICOLOR_COUNT);
    clockflag = 1;
    frameflag = 1;
    statusflag = 1;
    if (settingoff("CLOCK")) clockflag = 0;
    if (settingoff("BOX")) {
        frameflag = 0;
        statusflag = 0;
        clockflag = 0;
        video.box = 0;
    }
    *bioskbstatus() &= static_cast<uint8_t>(~0x80);
    // The first write sends a full reset, so that the console and the cache agree.
    printat(0, 0, " ", 0x7F);
    clsattr(0x07);
    helpcheck();
}
