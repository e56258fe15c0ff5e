#include "viewers/viewfile.h"

#include <strings.h>

#include <cstring>

#include "hostcfg/defaults.h"
#include "hostcfg/lookup.h"
#include "kit/video.h"
#include "viewers/findviewed.h"
#include "viewers/runviewer.h"
#include "viewers/viewframe.h"

namespace {

// The extension of the file a path names: the text after the last point of its name
// (a point in a folder's name is not an extension).
const char* extensionof(const char* path) {
    const char* name = path;
    for (const char* at = path; *at != '\0'; ++at)
        if (*at == '\\' || *at == '/' || *at == ':') name = at + 1;
    const char* point = strrchr(name, '.');
    return point != nullptr ? point + 1 : "";
}

const viewerentry* viewerfor(const char* extension) {
    for (const viewerentry& entry : defrec.viewers) {
        if (entry.ext[0] == '\0') continue;
        if (strcmp(entry.ext, "???") == 0 || strcasecmp(entry.ext, extension) == 0) return &entry;
    }
    return nullptr;
}

}  // namespace

void viewfile(const char* name, const char* subdir, const char* pathlist) {
    if (!findforview(name, subdir, pathlist)) return;
    char path[FOUNDPATH_SIZE];
    memcpy(path, foundpath, sizeof path);
    uint8_t screen[SCREEN_SAVE_BYTES];
    savescreen(screen);
    const int col = cursorcol();
    const int row = cursorrow();
    const viewerentry* entry = viewerfor(extensionof(path));
    // Commands are kept as typed: "internal" is the built-in viewer as "INTERNAL" is.
    if (entry != nullptr && strcasecmp(entry->cmd, "INTERNAL") == 0) {
        if (strcasecmp(entry->ext, "ARC") == 0) viewarchive(path, VIEW_ARC);
        if (strcasecmp(entry->ext, "ZIP") == 0) viewarchive(path, VIEW_ZIP);
    } else if (entry != nullptr) {
        runviewer(entry->cmd, path);
    }
    restorescreen(screen);
    cursorat(col, row);
}
