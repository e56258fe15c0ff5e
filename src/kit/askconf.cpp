#include "kit/fields.h"
#include "kit/menu.h"
#include "kit/video.h"
#include "platform/console.h"

// The digit that opened the prompt is already in the field, so the next one is added.
int askconf(int digit) {
    int col = cursorcol();
    int row = cursorrow();
    uint8_t shapestart = 0;
    uint8_t shapeend = 0;
    biosgetshape(&shapestart, &shapeend);
    printat(51, 5, "Conference Number ?", uicolors[10]);
    char start[2] = {static_cast<char>('0' + (digit % 10)), '\0'};
    char result[3];
    field.row = 5;
    field.startcol = 71;
    field.curcol = 72;
    field.width = 2;
    field.upcase = 0;
    field.touched = 1;
    field.help = 0;
    field.start = start;
    field.result = result;
    field.chars = numberchars;
    cursorshape(1);
    editfield();
    biossetshape(shapestart, shapeend);
    clearbox(51, 5, 73, 5, uicolors[10]);
    cursorat(col, row);
    return textvalue(result);
}
