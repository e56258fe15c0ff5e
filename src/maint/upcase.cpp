/*
 * Converts a string in place: q becomes Q, byte 0x84 stays.
 */
#include "maint/upcase.h"

void upcase(char* text) {
    for (; *text != '\0'; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}
