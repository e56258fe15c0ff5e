/*
 * Lines pass through a local work buffer and are cut to the caller's size; readdlpath builds on
 * readwholeline.
 */
#include "hostcfg/readline.h"

#include <algorithm>
#include <cstring>

#include "fileio/bfile.h"
#include "listing/strings.h"

namespace {
constexpr int WORK_SIZE = 2048;  // lines of up to 2047 characters arrive in one piece
}

int readwholeline(char* out, int size, bfile* bf) {
    char work[WORK_SIZE];
    if (size > 0) out[0] = '\0';
    if (bgets(work, sizeof work, bf) != 0) return -1;
    if (size > 0) {
        const size_t keep = std::min(std::strlen(work), static_cast<size_t>(size - 1));
        std::memcpy(out, work, keep);
        out[keep] = '\0';
    }
    // The kept part is already in out, so work may be overwritten; end of file here still returns
    // 0.
    while ((bf->flags & BF_SPLIT) != 0 && bgets(work, sizeof work, bf) == 0) {
    }
    return 0;
}

int readdlpath(char* dir, int size, bfile* bf) {
    // One byte stays free for the backslash: size 256 keeps 254 characters.
    if (readwholeline(dir, size - 1, bf) != 0) return -1;
    striptrailing(dir, ' ');
    addslash(dir, static_cast<size_t>(size));
    return 0;
}
