/*
 * Places the cursor and converts between shape numbers and the start and end lines the BIOS works
 * with. Setting and recognising a shape use the same table row, chosen by the adapter.
 */
#include "kit/video.h"
#include "platform/console.h"

namespace {

struct shapelines {
    uint8_t start;
    uint8_t end;
};

// Start and end lines of shapes 0-3 by adapter class; a start of 20h hides the cursor.
constexpr shapelines shapes[3][4] = {
    {{0x20, 0x00}, {0x0B, 0x0C}, {0x00, 0x0D}, {0x07, 0x0D}},
    {{0x20, 0x00}, {0x06, 0x07}, {0x00, 0x07}, {0x03, 0x07}},
    {{0x20, 0x00}, {0x06, 0x07}, {0x00, 0x07}, {0x03, 0x07}},
};

// Adapter numbers above 2 share the last row of the table.
int adapterclass() {
    return video.adapter <= 2 ? video.adapter : 2;
}

}  // namespace

void cursorat(int col, int row) {
    biossetcursor(col, row);
}

int cursorcol() {
    int col = 0;
    int row = 0;
    biosgetcursor(&col, &row);
    return col;
}

int cursorrow() {
    int col = 0;
    int row = 0;
    biosgetcursor(&col, &row);
    return row;
}

void cursorshape(int shape) {
    // An unknown number leaves the present shape alone.
    if (shape < 0 || shape > 3) return;
    const shapelines& s = shapes[adapterclass()][shape];
    biossetshape(s.start, s.end);
}

// Gives -1 when the current lines match no shape of this adapter's row.
int getshape() {
    uint8_t start = 0;
    uint8_t end = 0;
    biosgetshape(&start, &end);
    for (int shape = 3; shape >= 0; --shape) {
        const shapelines& s = shapes[adapterclass()][shape];
        if (s.start == start && s.end == end) return shape;
    }
    return -1;
}
