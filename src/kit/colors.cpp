#include <cstring>

#include "kit/video.h"
#include "platform/dos.h"

char clrpath[66];

namespace {

constexpr int CLR_SIZE = 2 * UICOLOR_COUNT;  // the colour set, then the monochrome set
static_assert(CLR_SIZE == 46);

// True when the file was read. `replace` tells whether a file that was not read should be
// written anew: only one that is missing or of the wrong size, never one that is there
// but failed to open or read (a failing disk must not cost the sysop the colours).
bool loadcolors(uint8_t* file, bool& replace) {
    int handle = dosopen(clrpath, OPEN_READ);
    replace = handle < 0 && (lasterror == 2 || lasterror == 3);
    if (handle < 0) return false;
    const bool sized = dosseek(handle, 0, 2) == CLR_SIZE;
    replace = !sized;
    bool ok = sized && dosseek(handle, 0, 0) == 0 && dosread(handle, file, CLR_SIZE) == CLR_SIZE;
    dosclose(handle);
    return ok;
}

// A failure to write the file is silent: the built-in sets are used all the same.
void writedefaults() {
    uint8_t file[CLR_SIZE];
    memcpy(file, defaultcolors, UICOLOR_COUNT);
    memcpy(file + UICOLOR_COUNT, defaultmono, UICOLOR_COUNT);
    int handle = doscreate(clrpath, OPEN_WRITE, 0);
    if (handle < 0) return;
    doswrite(handle, file, CLR_SIZE);
    dosclose(handle);
}

}  // namespace

// Without a path (no file was located) the built-in sets are taken and nothing is written.
void readcolors() {
    uint8_t file[CLR_SIZE];
    bool replace = false;
    if (clrpath[0] != '\0' && loadcolors(file, replace)) {
        memcpy(colorset, file, UICOLOR_COUNT);
        memcpy(monoset, file + UICOLOR_COUNT, UICOLOR_COUNT);
        return;
    }
    if (clrpath[0] != '\0' && replace) writedefaults();
    memcpy(colorset, defaultcolors, UICOLOR_COUNT);
    memcpy(monoset, defaultmono, UICOLOR_COUNT);
}
