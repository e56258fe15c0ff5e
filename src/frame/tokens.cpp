/*
 * Splits and reads the words of a switch. The tokenizer keeps its place in one static pointer, so
 * starting a new text abandons the previous one, and the text must stay alive and writable while
 * its tokens are in use.
 */
#include "frame/tokens.h"

#include <cstdlib>
#include <cstring>

namespace {

char* tokenrest = nullptr;  // where nexttoken(null) continues; null when used up

}  // namespace

char* nexttoken(char* text) {
    if (text != nullptr) tokenrest = text;
    if (tokenrest == nullptr) return nullptr;
    // A run of ";" counts as one separator: ";;COLO;SORT" gives COLO, SORT, then null.
    char* token = tokenrest + std::strspn(tokenrest, ";");
    if (*token == '\0') {
        tokenrest = nullptr;
        return nullptr;
    }
    char* end = token + std::strcspn(token, ";");
    if (*end == ';') {
        *end = '\0';
        tokenrest = end + 1;
    } else {
        tokenrest = nullptr;
    }
    return token;
}

int kwmatch(const char* word, const char* table) {
    const size_t count = std::strlen(table) / 4;
    for (size_t index = 0; index < count; ++index) {
        if (std::strncmp(word, table + index * 4, 4) == 0) return static_cast<int>(index) + 1;
    }
    return 0;
}

int16_t argnum(const char* text) {
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) return 0;
    // The cast keeps 16 bits: 70000 becomes 4464.
    return static_cast<int16_t>(std::strtol(colon + 1, nullptr, 10));
}
