/*
 * Draws the box, its texts and one edit field, then tells the caller whether there is something to
 * search for.
 */
#include "maint/scanprompt.h"

#include <cstdio>

#include "kit/fields.h"
#include "kit/video.h"
#include "listing/strings.h"

namespace {
constexpr int FIELD_WIDTH = 26;
}

bool scanprompt(const scanprompttext& text, char* value) {
    openbox(2, 14, 77, 23, uicolors[0], 1);
    printat(4, 16, text.line1, uicolors[10]);
    printat(4, 17, text.line2, uicolors[10]);
    printat(4, 21, text.note, uicolors[11]);
    cursorshape(1);
    char start[FIELD_WIDTH + 1];
    // The edit starts from a copy, because value is also the buffer that receives the reply.
    std::snprintf(start, sizeof start, "%s", value);
    inputstr(4, 19, FIELD_WIDTH, text.label, start, value, anychars, 1, 1, 0);
    striptrailing(value, ' ');
    return keystate != KS_ESC && value[0] != '\0';
}
