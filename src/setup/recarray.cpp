#include "setup/recarray.h"

#include <cstdlib>
#include <cstring>

#include "kit/msgbox.h"
#include "kit/sound.h"

int recinsert(void** array, int index, int* count, size_t size, recclear clear) {
    // realloc keeps the old block when it cannot grow it, so a failed insert loses nothing.
    void* grown = std::realloc(*array, (static_cast<size_t>(*count) + 1) * size);
    if (grown == nullptr) {
        msgnotice("Insufficient memory to insert a line");
        return -1;
    }
    auto* bytes = static_cast<unsigned char*>(grown);
    const size_t after = static_cast<size_t>(*count - index - 1) * size;
    std::memmove(bytes + (index + 2) * size, bytes + (index + 1) * size, after);
    clear(bytes + (index + 1) * size);
    *array = grown;
    ++*count;
    return 0;
}

void recdelete(void** array, int index, int* count, size_t size) {
    if (*count <= 1) {
        beep();
        return;
    }
    auto* bytes = static_cast<unsigned char*>(*array);
    const size_t after = static_cast<size_t>(*count - index - 1) * size;
    std::memmove(bytes + index * size, bytes + (index + 1) * size, after);
    --*count;
    // A block that cannot shrink is simply kept at its size.
    if (void* shrunk = std::realloc(*array, static_cast<size_t>(*count) * size)) *array = shrunk;
}
