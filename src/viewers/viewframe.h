// The frame that both built-in archive viewers write into, and its paged line output.
#pragma once

extern int viewrow;  // the row the next member line goes on (7-19; 20 means the frame is full)

enum : int { VIEW_ARC = 0, VIEW_ZIP = 1 };

// Draws the frame with `path` above it, lists the archive's members (kind VIEW_ARC or
// VIEW_ZIP) and pauses at the end unless the operator left a page pause with Esc.
void viewarchive(const char* path, int kind);

// One line into the frame at the next row, after a pause and a fresh page when the frame
// is full. Returns outabort: nonzero once a page pause was answered with Esc.
int viewline(const char* text);

// "press any key to continue" under the frame; Esc sets outabort.
void viewpause();
