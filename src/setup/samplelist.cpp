/*
 * Holds the text of a sample listing and the rectangles that tie its parts to colour settings.
 * paintregions records each rectangle's colour index in regionmap and recolours the same cells
 * from defrec.colors, so map and screen agree. Moving text in samplelist means adjusting
 * colorregions to match.
 */
#include "setup/colorchooser.h"

#include "hostcfg/defaults.h"

const printitem samplelist[SAMPLE_LINES] = {
    {1, 1, "Sample DIR File illustrating color selections", 0},
    {1, 3, "Filename       Size      Date    Description of File Contents", 0},
    {1, 4, "============ ========  ========  =============================================", 0},
    {1, 5, "ARC2.ARC        34816  03-12-88  OS/2 FILE ARCHIVE UTILITY - .EXE FILE ONLY", 0},
    {1, 6, "CLE.ARC         40173  11-15-87  Command line editor for DOS & OS/2", 0},
    {1, 7, "DEOS2.ARC       22272  03-22-88  Dos-edit for OS/2 prot. mode", 0},
    {1, 8, "ENC.ARC         23168  07-13-88  OS/2 - DOS ENCRYPTION UTILITY", 0},
    {1, 9, "FINDSTR2.ARC    29696  03-12-88  OS/2 FIND STRING UTILITY - .EXE FILE ONLY", 0},
    {1, 10, "FSB.ARC         29696  07-23-88  OS/2 File System Browser", 0},
    {1, 11, "HEXDISP.ARC     30220  DELETED   Duplicate file - deleted", 0},
    {1, 12, "LF37-OS2.ARC    28672  OFF-LINE  Moved off-line - ask sysop to download", 0},
    {1, 13, "LOGICOMM.ARC    48128  07-23-88  OS/2 communications program", 0},
    {1, 14, "LS_OS2.ARC      21504  06-04-88  Unix-like dir lister, OS/2 protected mode !!", 0},
    {2, 15, "| secondary text attached to the LS_OS2.ARC file", 0},
    {1, 17, "A text line in the middle of the DIR file (possibly used for sub-titles)", 0},
    {1, 18, "------------------------------------------------------------------------", 0},
    {1, 20, "OS2.ARC          1280  06-15-88  Some small useful os/2 utils, pid, killproc", 0},
    {2, 21, "| 1st line of secondary text attached to the OS2.ARC file", 0},
    {2, 22, "| 2nd line of secondary text attached to the OS2.ARC file", 0},
    {2, 23, "| 3rd line of secondary text attached to the OS2.ARC file", 0},
};

// Each entry is left, top, right, bottom and an index into defrec.colors, edges included. For
// example, {24, 11, 31, 11, 7} covers just the DELETED mark on row 11. The rectangles do not
// overlap, so their order does not matter.
const colorregion colorregions[REGION_COUNT] = {
    {1, 1, 78, 4, 4},    {1, 5, 12, 14, 0},   {14, 5, 21, 14, 1},  {24, 5, 31, 10, 2},
    {34, 5, 78, 14, 3},  {24, 11, 31, 11, 7}, {24, 12, 31, 12, 8}, {24, 13, 31, 14, 2},
    {1, 15, 78, 15, 6},  {1, 16, 78, 19, 5},  {1, 20, 12, 20, 0},  {14, 20, 21, 20, 1},
    {24, 20, 31, 20, 2}, {34, 20, 78, 20, 3}, {1, 21, 78, 23, 6},
};

// A cell outside every rectangle holds 0, which is also a real colour index, so the gaps between
// columns look the same as the filename area.
uint8_t regionmap[SCREEN_ROWS][SCREEN_COLS];

// Colours are read at the time of the call, so a changed setting shows only after another call.
void paintregions() {
    for (auto& cells : regionmap)
        for (uint8_t& cell : cells) cell = 0;
    for (const colorregion& region : colorregions) {
        for (int row = region.top; row <= region.bottom; ++row)
            for (int col = region.left; col <= region.right; ++col)
                regionmap[row][col] = region.color;
        recolorbox(region.left, region.top, region.right, region.bottom,
                   static_cast<uint8_t>(defrec.colors[region.color]));
    }
}
