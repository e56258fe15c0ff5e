/*
 * Lets the user edit one variable on a single screen row. The value is written out as text, edited
 * in place by editfield through the shared field record, then converted back, stored and shown
 * again. The type letter selects the conversion in both directions and must match the real type
 * behind the pointer.
 */
#include <cstdio>
#include <cstring>

#include "kit/fatal.h"
#include "kit/fields.h"
#include "kit/video.h"
#include "platform/console.h"

namespace {

char uppertype(char type) {
    return (type >= 'a' && type <= 'z') ? static_cast<char>(type - 'a' + 'A') : type;
}

}  // namespace

// The result is stored however the edit ended, since keystate is not looked at here. A null
// variable skips everything, and an unknown type letter is a fatal error.
void inputnum(int col, int row, int width, const char* label, void* variable, char type, int help) {
    if (variable == nullptr) return;
    type = uppertype(type);
    // The limit keeps the padded number within the shown buffer.
    if (width > SCREEN_COLS) width = SCREEN_COLS;
    if (width < 0) width = 0;
    char text[SCREEN_COLS + 16];
    switch (type) {
        case 'B':
            snprintf(text, sizeof text, "%u", *static_cast<uint8_t*>(variable));
            break;
        case 'C':
            snprintf(text, sizeof text, "%c", *static_cast<char*>(variable));
            break;
        case 'I':
            snprintf(text, sizeof text, "%d", *static_cast<int16_t*>(variable));
            break;
        case 'L':
            snprintf(text, sizeof text, "%ld", static_cast<long>(*static_cast<int32_t*>(variable)));
            break;
        case 'Y':
            snprintf(text, sizeof text, "%c", *static_cast<uint8_t*>(variable) ? 'Y' : 'N');
            break;
        default:
            fatalerror("(inputnum) VarType Error", "", "inputnum.cpp", 51);
    }
    if (label != nullptr && label[0] != '\0') {
        printat(col, row, label, uicolors[10]);
        printat(col + static_cast<int>(strlen(label)) + 1, row, "?", uicolors[11]);
    }
    if (type == 'C') {
        field.chars = anychars;
        field.upcase = 1;
    } else if (type == 'Y') {
        field.chars = yesnochars;
        field.upcase = 1;
    } else {
        field.chars = numberchars;
    }
    field.row = row;
    field.startcol = fieldcolumn(col, label);
    field.curcol = field.startcol;
    field.width = width;
    field.touched = 0;
    field.help = help;
    // start and result are the same buffer, so the edited text replaces the old one.
    field.start = text;
    field.result = text;
    editfield();

    int32_t value = textvalue(text);
    char shown[SCREEN_COLS + 16];
    switch (type) {
        case 'B':
            *static_cast<uint8_t*>(variable) = static_cast<uint8_t>(value);
            // The value is read back from the variable, so the screen shows what was really
            // stored: 300 in a byte becomes 44.
            snprintf(shown, sizeof shown, "%*d", width, *static_cast<uint8_t*>(variable));
            break;
        // An emptied field stores a blank rather than a NUL.
        case 'C':
            *static_cast<char*>(variable) = text[0] != '\0' ? text[0] : ' ';
            snprintf(shown, sizeof shown, "%c", *static_cast<char*>(variable));
            break;
        case 'I':
            *static_cast<int16_t*>(variable) = static_cast<int16_t>(value);
            snprintf(shown, sizeof shown, "%*d", width, *static_cast<int16_t*>(variable));
            break;
        case 'L':
            *static_cast<int32_t*>(variable) = value;
            snprintf(shown, sizeof shown, "%*ld", width, static_cast<long>(value));
            break;
        default:
            *static_cast<uint8_t*>(variable) = text[0] == 'Y' ? 1 : 0;
            snprintf(shown, sizeof shown, "%c", text[0] == 'Y' ? 'Y' : 'N');
            break;
    }
    // The width in the format is only a minimum, so longer output is cut here: 123 in a field of
    // width 2 shows as 12.
    shown[strnlen(shown, static_cast<size_t>(width))] = '\0';
    printat(field.startcol, row, shown, uicolors[11]);
}
