/*
 * Phase 1 copies the field aside; phase 0 tests the typed directory and, on refusal, copies the
 * old bytes back, so both phases must run for the same question with no other question's phase 1
 * between them.
 */
#include "setup/pathroom.h"

#include <cstdio>
#include <cstring>

#include "kit/forms.h"
#include "kit/msgbox.h"

namespace {

constexpr size_t KEPT_SIZE = 64;  // the widest directory field of the defaults, and more
char kept[KEPT_SIZE];             // the field's bytes before this edit

}  // namespace

bool fitswithslash(const char* text, size_t size) {
    size_t length = strnlen(text, size - 1);
    while (length > 0 && text[length - 1] == ' ') --length;
    // Room means the text, one backslash and the closing NUL: with size 64, 62 characters pass,
    // and 63 pass only if the last is a backslash.
    return length == 0 || text[length - 1] == '\\' || length + 2 <= size;
}

void refuselongpath(size_t size) {
    char notice[MSGTEXT_MAX + 1];
    std::snprintf(notice, sizeof notice, "Directory too long: at most %zu characters before its \\",
                  size - 2);
    msgnotice(notice);
}

int16_t pathroom(int16_t phase, size_t size) {
    const quest& q = *formq;
    auto* const field = static_cast<char*>(q.variable);
    const size_t keep = size < KEPT_SIZE ? size : KEPT_SIZE;
    if (phase == 1) {
        std::memcpy(kept, field, keep);
        return 0;
    }
    if (fitswithslash(field, size)) return 0;
    refuselongpath(size);
    std::memcpy(field, kept, keep);
    initvar(q.type, q.variable, q.width, q.buffer);
    return -1;
}
