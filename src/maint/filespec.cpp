#include "maint/filespec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t NAME_WIDTH = 8;
constexpr size_t EXT_WIDTH = 3;
constexpr size_t FORM_LENGTH = NAME_WIDTH + 1 + EXT_WIDTH;

char dosupper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// A part that ends in "*" is filled with "?" from the star on; any other is blank-padded.
void padpart(char* out, const char* part, size_t length, size_t width) {
    std::memcpy(out, part, length);
    if (length > 0 && part[length - 1] == '*')
        std::memset(out + length - 1, '?', width - length + 1);
    else
        std::memset(out + length, ' ', width - length);
}

}  // namespace

void normname(char* name) {
    const size_t length = std::strlen(name);
    if (length > FORM_LENGTH) return;
    char upper[NORMNAME_SIZE];
    for (size_t i = 0; i <= length; ++i) upper[i] = dosupper(name[i]);
    const char* point = std::strchr(upper, '.');
    const size_t namelength = point ? static_cast<size_t>(point - upper) : length;
    if (namelength > NAME_WIDTH) return;
    const char* ext = point ? point + 1 : upper + length;
    const size_t extlength = std::min(std::strlen(ext), EXT_WIDTH);

    char form[NORMNAME_SIZE];
    padpart(form, upper, namelength, NAME_WIDTH);
    form[NAME_WIDTH] = '.';
    padpart(form + NAME_WIDTH + 1, ext, extlength, EXT_WIDTH);
    form[FORM_LENGTH] = '\0';
    std::memcpy(name, form, NORMNAME_SIZE);
}

// Stops at the end of either text, so a name left unnormalised (shorter than the form)
// is never read past its terminator.
int wildmatch(const char* spec, const char* name) {
    for (size_t i = 0; i <= FORM_LENGTH; ++i) {
        if (spec[i] == '?' && name[i] != '\0') continue;
        if (spec[i] != name[i]) return 0;
        if (spec[i] == '\0') return 1;
    }
    return 1;
}
