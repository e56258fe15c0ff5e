#include <cstring>

#include "kit/fatal.h"
#include "kit/frame.h"
#include "kit/scroll.h"
#include "kit/video.h"
#include "platform/console.h"

scalestate scale{};

// The largest scale's text: both arrows, 23 fill characters and the NUL.
static_assert(sizeof scale.text >= SCALE_MAXSIZE + 4);

void scaleinit(int size, uint8_t fill, int startrow) {
    if (size > SCALE_MAXSIZE || size < 0) {
        endrun("scale size error\n");
    }
    scale.size = size;
    scale.fill = fill;
    scale.startrow = startrow;
    int n = 0;
    scale.text[n++] = '\x18';
    for (int i = 0; i <= size; ++i) scale.text[n++] = static_cast<char>(fill);
    scale.text[n++] = '\x19';
    scale.text[n] = '\0';
}

// A position beyond last keeps the marker at the track's end.
void scaleshow(long position, long last) {
    if (!frameflag) return;
    int32_t offset =
        last != 0 ? static_cast<int32_t>(scale.size * static_cast<int64_t>(position) / last) : 0;
    if (offset < 0) offset = 0;
    if (offset > scale.size) offset = scale.size;
    printvert(79, scale.startrow - 1, scale.text, uicolors[21]);
    char marker[2] = {static_cast<char>(scale.fill), '\0'};
    printat(79, scale.startrow + offset, marker, uicolors[22]);
}
