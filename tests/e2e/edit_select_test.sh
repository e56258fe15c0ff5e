#!/usr/bin/env bash
# Choosing a listing on the demo board: the DIR prompt of the main board and of a
# conference, F2 for the DIR.LST editor, a number out of range, the selected DIR with its
# questions, and Esc back through the prompt to the menus. Nothing here reaches the
# listing editor.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"


e_start
h_keys Enter
h_wait "File Maintenance"
rowhas 5 "Available DIR numbers are 0 for PRIVATE and 1 through 5"
rowhas 7 "Enter Number of Main Board DIR to Edit ? 5"
rowhas 20 "Maximum number of lines (set in the defaults section): 1000"
rowhas 22 " Press ESC to Exit  -or-  Press F2 to Edit DIR Configuration File "

# F2: the DIR.LST editor of the main board; Esc brings the prompt back.
h_keys F2
h_wait "View/Edit DIR.LST File"
h_shows "C:\\TOLVANE\\DIRS\\UTILS" || h_fail "not the main board's DIR.LST"
h_keys Escape
h_waitgone "View/Edit DIR.LST File"
rowwait 7 "Enter Number of Main Board DIR to Edit ? 5 "
rowhas 5 "Available DIR numbers are 0 for PRIVATE and 1 through 5"

# Out of range: the first prompt comes back with the highest DIR again.
h_text 9
rowwait 7 "Edit ? 9 "
h_keys Enter
rowwait 7 "Enter Number of Main Board DIR to Edit ? 5 "
h_notshows "Selected DIR Text File:" || h_fail "an out-of-range DIR was selected"

# DIR 1: its listing, subdirectory and description, then the two questions.
h_text 1
h_keys Enter
h_wait "Selected DIR Text File:"
rowhas 9 "Selected DIR Text File: C:\\TOLVANE\\DIRS\\UTILS"
rowhas 10 "Attached Subdirectory : C:\\FILES\\UTILS\\"
rowhas 11 "DIR File Description  : General DOS utilities"
rowhas 13 "Include files found on DISK that are not listed in the DIR file ?"
h_keys Enter
h_wait "Verify file existence (Y=attached directory, N=No, A=All download paths) ?"
# Esc at the check question: the prompt again, offering DIR 1.
h_keys Escape
h_waitgone "Verify file existence"
rowhas 7 "Enter Number of Main Board DIR to Edit ? 1"
h_notshows "Selected DIR Text File:" || h_fail "the screen was not cleared for the next pass"
h_keys Escape
h_wait "Main Board Directories"

# A conference: its name in the prompt.
h_keys B
h_wait "Conferences Menu"
h_text 2
h_keys Enter
h_wait "Enter Number of Ham Radio DIR to Edit"
h_keys Escape
h_wait "Conferences Menu"
h_keys Escape
e_quit
echo "DIR selection ok"
