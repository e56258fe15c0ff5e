/*
 * Joins the pieces of a split line and keeps the first 255 characters.
 */
#include "maint/wholeline.h"

#include <algorithm>
#include <cstring>

int readwholeline(bfile* bf, char* line) {
    if (bgets(line, WHOLELINE_SIZE, bf) != 0) return -1;
    size_t used = std::strlen(line);
    char piece[WHOLELINE_SIZE];
    // Reading goes on when the buffer is full: room and take are then 0, which discards the piece.
    while ((bf->flags & BF_SPLIT) != 0 && bgets(piece, WHOLELINE_SIZE, bf) == 0) {
        const size_t room = WHOLELINE_SIZE - 1 - used;
        const size_t take = std::min(room, std::strlen(piece));
        std::memcpy(line + used, piece, take);
        used += take;
        line[used] = '\0';
    }
    return 0;
}
