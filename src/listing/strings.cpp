/*
 * Edits NUL-terminated text in place and builds path strings, with explicit bounds where text can
 * grow or be cut.
 */
#include "listing/strings.h"

#include <algorithm>
#include <cstring>

void stripleading(char* text, char ch) {
    size_t skip = 0;
    while (text[skip] == ch && text[skip] != '\0') ++skip;
    // The ranges overlap, hence memmove; the extra 1 carries the NUL along.
    if (skip > 0) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void striptrailing(char* text, char ch) {
    size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ch) text[--length] = '\0';
}

void addslash(char* path, size_t size) {
    const size_t length = std::strlen(path);
    // Two more bytes are needed, the backslash and the NUL: a 3-character path needs a size of at
    // least 5.
    if (length == 0 || path[length - 1] == '\\' || length + 2 > size) return;
    path[length] = '\\';
    path[length + 1] = '\0';
}

std::string joinpath(const char* dir, const char* name) {
    std::string path(dir);
    if (!path.empty() && std::strchr("\\/:", path.back()) == nullptr) path += '\\';
    return path + name;
}

void copytext(char* out, size_t size, const char* text) {
    if (size == 0) return;
    // strnlen stops at size - 1, which leaves the last byte for the NUL.
    const size_t length = strnlen(text, size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

void upcase(char* text) {
    for (; *text != '\0'; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

std::string pathkey(const char* path) {
    std::string key(path);
    upcase(key.data());
    return key;
}
