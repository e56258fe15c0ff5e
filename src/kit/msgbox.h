// Message boxes: callers clear msgblk, fill the lines they need and call msgbox.
#pragma once

#include <cstddef>
#include <cstdint>

struct msgline {
    int16_t row;  // 0: no line
    const char* text;
    int16_t attr;
};

// In memory only, so its pointers are native ones.
struct msgblock {
    int16_t left, right;  // box edges when auto-size is off
    int16_t top, bottom;
    msgline line1;
    msgline line2;
    msgline line3;
    msgline prompt;          // row 0: no prompt line
    int16_t ansrow;          // 0: no answer field, any key closes the box
    const char* anslabel;    // text in front of the answer field
    char answer[2];          // the default answer before, the answer after
    const uint8_t* answers;  // allowed answers (a charset)
    uint8_t save;            // save the screen and cursor before, restore them after
    uint8_t autosize;        // size and place the box from the texts
};

extern msgblock msgblk;

constexpr size_t MSGTEXT_MAX = 75;  // the widest text a box holds

void msgclear();  // clears the whole block, as every caller does first
void msgbox();
// A beep and a one-line notice on row 18 in UI colour 2, over a saved screen, until a
// key is pressed.
void msgnotice(const char* text);
// The alert's box, filled but not shown: a beep, the message on row 16 in UI colour 2 and
// the detail (a path, cut to the box) on row 18 in `detailattr`, over a saved screen.
// msgbox shows it until a key; msgask asks its question in it.
void msgalertbox(const char* message, const char* detail, uint8_t detailattr);
// The usual alert: msgalertbox with the detail in UI colour 2, until a key is pressed.
void msgalert(const char* message, const char* detail);
// A yes/no question in the box the caller has filled (its lines, if any): the answer field
// on row 20 after label, preset to Y or N, over a saved screen. 1 for Y, 0 for N, -1 Esc.
int msgask(const char* label, char preset);
