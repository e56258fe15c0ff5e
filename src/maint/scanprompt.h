// The prompt of the board-wide searches: a box at the bottom of the menu screen with two
// lines of explanation, a note, and one 26-character field.
#pragma once

struct scanprompttext {
    const char* line1;
    const char* line2;
    const char* note;
    const char* label;
};

// Edits `value` (FINDSPEC_SIZE bytes) in place, trailing blanks removed. True when there
// is something to search: the field was not left with Esc and is not empty.
bool scanprompt(const scanprompttext& text, char* value);
