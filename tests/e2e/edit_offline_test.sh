#!/usr/bin/env bash
# The off-line directory of the demo board: its files as entries targeted off-line,
# Esc with nothing changed, then one file sent back to a DIR of the Games conference,
# which moves the file and appends its entry to that DIR's listing.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"
target="$board/TOLVANE/GAMES/ADVENT"


openoffline() {
    h_keys C
    h_wait "Edit DIR File"
    rowwait 1 "Line     1 of     4"
}

e_start
openoffline
rowshows 3 "OFF-LINE directory" || h_fail "no title"
lines=("CLEANUP.ZIP   06-01-95" "MAKE38.ZIP    06-01-95" "QSLCARD.ZIP   06-01-95"
       "ZORK1.ZIP     06-01-95")
for k in 0 1 2 3; do
    rowshows $((5 + k)) " DX    0 ${lines[$k]}" || h_fail "off-line entry $k: $(row $((5 + k)))"
done
h_keys Escape
h_wait "Undo last change"
h_notshows "Save the changes made" || h_fail "asked to save an unchanged directory"
[ -f "$board/FILES/OFFLINE/ZORK1.ZIP" ] || h_fail "a file left the off-line directory"

# ZORK1.ZIP back to conference 3, DIR 1.
openoffline
h_keys Down Down Down
rowwait 1 "Line     4 of     4"
h_text 3
h_keys Enter
h_text 1
h_keys Enter
rowwait 8 " D 3   1 ZORK1.ZIP"
h_keys Escape
h_wait "Save the changes made"
h_text Y
h_keys Enter
h_wait "Perform operation (Move/Rename/Delete) on marked files ?"
h_keys Enter
h_wait "Check for duplicate files in each text DIR listing processed ?"
h_keys Enter
h_wait "Colorize each text DIR listing processed ?"
h_keys Enter
h_wait "Moved File: ZORK1.ZIP    to Area 3, DIR 1"
h_wait "Sorting   : C:\\TOLVANE\\GAMES\\ADVENT by Name (Ascending)"
h_wait "press any key to continue"
h_keys Space
h_wait "Undo last change"

[ -f "$board/FILES/GAMES/ADVENT/ZORK1.ZIP" ] || h_fail "the file was not moved to the DIR"
[ ! -e "$board/FILES/OFFLINE/ZORK1.ZIP" ] || h_fail "the file is still off-line"
tr -d '\r' <"$target" | grep -q "^ZORK1.ZIP *38500  06-01-95" || h_fail "no entry in the DIR's listing"

# The off-line directory now holds three files.
h_keys C
h_wait "Edit DIR File"
rowwait 1 "Line     1 of     3"
h_keys Escape
e_quit
echo "off-line directory ok"
