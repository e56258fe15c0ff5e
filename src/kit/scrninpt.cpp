/*
 * Runs forms made of an array of quest records. showform turns each variable into text in the
 * field's buffer, askquest lets editfield change one buffer at a time through the shared field
 * record, and formstore converts the buffers back into the variables. initquest must have
 * allocated the buffers before a form is shown, and freequest releases them. The global keystate
 * decides which field comes next or whether the form ends.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/fatal.h"
#include "kit/fields.h"
#include "kit/formdate.h"
#include "kit/forms.h"
#include "kit/frame.h"
#include "kit/video.h"
#include "platform/console.h"

quest* formq = nullptr;

namespace {

int labellength(const quest& q) {
    return q.label ? static_cast<int>(strlen(q.label)) : 0;
}

bool upcasetype(char type) {
    return type == 'U' || type == 'Y' || type == 'C';
}

}  // namespace

// Takes a count, while the functions that show, store and ask take the index of the last field.
// The extra zeroed byte holds the terminator.
void initquest(quest* form, int count) {
    for (int i = 0; i < count; ++i) {
        form[i].buffer = static_cast<char*>(calloc(static_cast<size_t>(form[i].width) + 1, 1));
        if (form[i].buffer == nullptr) fatalerror("initquest", "memory error", "scrninpt.cpp", 61);
    }
}

void freequest(quest* form, int count) {
    for (int i = 0; i < count; ++i) {
        free(form[i].buffer);
        // Cleared so that a second call is harmless and formstore and showfield skip the field.
        form[i].buffer = nullptr;
    }
}

// Every text is cut to the field: the buffer holds width + 1 bytes.
void initvar(char type, const void* variable, int width, char* buffer) {
    if (variable == nullptr || buffer == nullptr) return;
    size_t size = static_cast<size_t>(width) + 1;
    switch (type) {
        case 'B':
            // Right-aligned; a number longer than the field loses its last digits, so 123 in width
            // 2 becomes 12.
            snprintf(buffer, size, "%*d", width, *static_cast<const uint8_t*>(variable));
            break;
        case 'C':
            snprintf(buffer, size, "%c", *static_cast<const char*>(variable));
            break;
        case 'D':
            snprintf(buffer, size, "%s", formdate(*static_cast<const uint16_t*>(variable)));
            break;
        case 'I':
            snprintf(buffer, size, "%*d", width, *static_cast<const int16_t*>(variable));
            break;
        case 'L':
            snprintf(buffer, size, "%*ld", width,
                     static_cast<long>(*static_cast<const int32_t*>(variable)));
            break;
        case 'S':
        case 'U':
            // Left-aligned, filled with blanks and cut to exactly width characters.
            snprintf(buffer, size, "%-*.*s", width, width, static_cast<const char*>(variable));
            break;
        case 'Y':
            snprintf(buffer, size, "%c", *static_cast<const uint8_t*>(variable) ? 'Y' : 'N');
            break;
        default:
            fatalerror("(initvar) VarType Error", "", "scrninpt.cpp", 94);
    }
}

// Reloads every buffer from its variable, so text typed but not yet stored is replaced.
void showform(quest* form, int last, const char* title1, const char* title2, int clear) {
    cursorshape(0);
    if (clear) clearbox(1, 1, 78, 23, uicolors[0]);
    mainframe(title1, title2);
    for (int i = 0; i <= last; ++i) {
        quest& q = form[i];
        initvar(q.type, q.variable, q.width, q.buffer);
        printat(q.col, q.row, q.label, uicolors[10]);
        // A record without a variable is just a label on the form.
        if (q.variable != nullptr) {
            printat(q.col + labellength(q) + 1, q.row, ":", uicolors[13]);
            printat(q.col + labellength(q) + 3, q.row, q.buffer, uicolors[11]);
        }
    }
    cursorshape(1);
    showstatus();
}

void formstore(quest* form, int last) {
    for (int i = 0; i <= last; ++i) {
        quest& q = form[i];
        // Labels and fields without a buffer have nothing to store.
        if (q.variable == nullptr || q.buffer == nullptr) continue;
        switch (q.type) {
            case 'B':
                *static_cast<uint8_t*>(q.variable) = static_cast<uint8_t>(textvalue(q.buffer));
                break;
            case 'C':
                *static_cast<char*>(q.variable) = q.buffer[0];
                break;
            case 'D':
                *static_cast<uint16_t*>(q.variable) = static_cast<uint16_t>(formdays(q.buffer));
                break;
            case 'I':
                *static_cast<int16_t*>(q.variable) = static_cast<int16_t>(textvalue(q.buffer));
                break;
            case 'L':
                *static_cast<int32_t*>(q.variable) = textvalue(q.buffer);
                break;
            case 'S':
            case 'U':
                // Copies the terminator too, so the variable needs width + 1 bytes.
                memcpy(q.variable, q.buffer, static_cast<size_t>(q.width) + 1);
                break;
            case 'Y':
                *static_cast<uint8_t*>(q.variable) = q.buffer[0] == 'Y' ? 1 : 0;
                break;
            default:
                break;
        }
    }
}

// Redraws a field in its final form after editing. Numbers are only realigned on the screen, so 7
// in width 3 shows with two blanks before it, while a date is also rewritten in the buffer.
void showfield(int col, quest* question) {
    if (question->buffer == nullptr) return;
    char text[256 + 16];
    switch (question->type) {
        case 'B':
        case 'I':
        case 'L':
            snprintf(text, sizeof text, "%*ld", question->width,
                     static_cast<long>(textvalue(question->buffer)));
            break;
        case 'D':
            normdate(question->buffer);
            snprintf(text, sizeof text, "%s",
                     formdate(static_cast<uint16_t>(formdays(question->buffer))));
            break;
        default:
            snprintf(text, sizeof text, "%s", question->buffer);
            break;
    }
    text[strnlen(text, question->width)] = '\0';
    printat(col, question->row, text, uicolors[11]);
}

// Digits are taken from the right into MM-DD-YY; a separator skips to the next part.
void normdate(char* text) {
    // For 1/2/95 followed by two blanks, the blanks are skipped, 5 and 9 fill the year, 2 goes to
    // position 4, the slash moves on to the month, and 1 goes to position 1: 01-02-95.
    char result[9] = "00000000";
    int len = static_cast<int>(strnlen(text, 8));
    int i = len - 1;
    while (i >= 0 && !(text[i] >= '0' && text[i] <= '9')) --i;
    int j = 7;
    for (; i >= 0; --i) {
        if (text[i] >= '0' && text[i] <= '9') {
            // Once all six digits are placed, further ones to the left are ignored.
            if (j < 0) continue;
            result[j--] = text[i];
        } else if (j >= 5) {
            j = 4;
        } else if (j == 3) {
            j = 2;
        }
        if (j == 2 || j == 5) result[j--] = '-';
    }
    // Writes back only as many characters as were read, so the terminator keeps its place.
    memcpy(text, result, static_cast<size_t>(len));
}

// Returns the index of the field where the form was left. Values are stored even after Esc, so a
// caller that wants to cancel must look at keystate.
int askquest(quest* form, int last, int first, const char* title1, const char* title2, int step,
             int clear) {
    showform(form, last, title1, title2, clear);
    int i = first;
    while (i >= 0 && i <= last) {
        quest& q = form[i];
        if (q.check != nullptr) {
            // The check function gets no field argument; formq tells it which one is meant.
            // Argument 1 is the call before editing, 0 the one after.
            formq = &q;
            if (q.check(1) == 1) showform(form, last, title1, title2, clear);
        }
        // The same offset as in showform, past the colon and a blank, so the edit lies exactly
        // over the shown text.
        field.startcol = q.col + labellength(q) + 3;
        field.curcol = field.startcol;
        field.row = q.row;
        field.width = q.width;
        field.start = q.buffer;
        field.result = q.buffer;
        field.chars = q.chars;
        field.help = q.help;
        field.upcase = upcasetype(q.type);
        field.touched = q.clear == 0;
        editfield();
        if (q.check != nullptr) {
            // Stored before the check so that it sees the new values in the variables, and so that
            // a redraw after result 1 loads them again.
            formstore(form, last);
            // The check may change keystate, for example by showing a message, so the key that
            // ended the edit is kept.
            int16_t k = keystate;
            formq = &q;
            int16_t result = q.check(0);
            // -1 stays on the field, 0 goes on with the saved key, and 1 does so after a redraw.
            // With any other result, the keystate the check left stands.
            if (result == -1) {
                keystate = KS_NONE;
            } else if (result == 0) {
                keystate = k;
            } else if (result == 1) {
                showform(form, last, title1, title2, clear);
                keystate = k;
            }
            // For a field with a check, these key states stay on it whatever the check returned.
            if (k >= 10) keystate = KS_NONE;
        }
        showfield(field.startcol, &q);
        // Asks the same field again, including its check before editing.
        if (keystate == KS_NONE) continue;
        if (keystate == KS_UP) {
            i -= step;
            // Leaving at one end continues at the other: up from the first field goes to the last,
            // and down past the last goes to field 0.
            if (i < 0) i = last;
        } else if (keystate == KS_DOWN || keystate == KS_ENTER || keystate == KS_TAB) {
            i += step;
            if (i > last) i = 0;
        } else {
            // Any remaining key state, Esc among them, ends the form and stays in keystate for the
            // caller.
            break;
        }
    }
    formstore(form, last);
    return i;
}
