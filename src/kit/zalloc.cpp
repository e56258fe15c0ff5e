/*
 * Allocates zeroed memory; on failure it shows a message box and still returns null, so callers
 * must test the result.
 */
#include <cstdlib>

#include "kit/forms.h"
#include "kit/msgbox.h"

void* zalloc(size_t size) {
    void* block = calloc(size, 1);
    if (block != nullptr) return block;
    msgclear();
    msgblk.save = 1;
    msgblk.autosize = 1;
    msgblk.line1.row = 18;
    msgblk.line1.text = "Insufficient memory to perform requested operation";
    msgblk.line1.attr = 0x0F;
    msgbox();
    return nullptr;
}
