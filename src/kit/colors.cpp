#include <cstring>

#include "kit/video.h"
#include "platform/dos.h"

char clrpath[66];

namespace {

constexpr int CLR_SIZE = 2 * UICOLOR_COUNT;  // the colour set, then the monochrome set
static_assert(CLR_SIZE == 46);

bool loadcolors(uint8_t* file) {
    int handle = dosopen(clrpath, OPEN_READ);
    if (handle < 0) return false;
    bool ok = dosseek(handle, 0, 2) == CLR_SIZE && dosseek(handle, 0, 0) == 0 &&
              dosread(handle, file, CLR_SIZE) == CLR_SIZE;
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
    if (clrpath[0] != '\0' && loadcolors(file)) {
        memcpy(colorset, file, UICOLOR_COUNT);
        memcpy(monoset, file + UICOLOR_COUNT, UICOLOR_COUNT);
        return;
    }
    if (clrpath[0] != '\0') writedefaults();
    memcpy(colorset, defaultcolors, UICOLOR_COUNT);
    memcpy(monoset, defaultmono, UICOLOR_COUNT);
}
