#!/usr/bin/env bash
# Descriptions from FILE_ID.DIZ in the editor on the demo board: Alt-R on an entry that
# has a description, answered N (nothing changes) and Y (the description and its
# secondary lines replaced); then "Include files found on DISK" answered Y shows two new
# archives with the descriptions their authors wrote.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"

utils="$board/FILES/UTILS"
(
    cd "$utils"
    printf 'LIST 7.8 - the viewer, renewed\r\none line more\r\n' >FILE_ID.DIZ
    rm List77b.zip
    zip -q LIST77B.ZIP FILE_ID.DIZ
    printf '\e[1;32mNEWONE\e[0m first new upload\r\n\tits second line\r\n' >FILE_ID.DIZ
    zip -q NEWONE.ZIP FILE_ID.DIZ
    printf 'NEWTWO second new upload\r\n' >FILE_ID.DIZ
    zip -q NEWTWO.ZIP FILE_ID.DIZ
    rm FILE_ID.DIZ
)

e_start
h_keys A
h_wait "Enter Number of Main Board DIR to Edit"
e_opendir1
for _ in 1 2 3 4 5; do h_keys Down; done
rowwait 1 "Line     6 of    17"
h_keys M-r
h_wait "Replace it with the one in the file"
h_shows "The entry has a description already" || h_fail "no reason for the question"
h_text N
h_keys Enter
h_waitgone "Replace it with the one in the file"
rowhas 10 "LIST text file viewer 7.7b, search and hex"
rowhas 11 "| Scrolls both ways, wraps long lines,"
h_keys M-r
h_wait "Replace it with the one in the file"
h_text Y
h_keys Enter
rowwait 10 "LIST77B.ZIP   12-05-89  LIST 7.8 - the viewer, renewed"
rowhas 11 "                               | one line more"
rowshows 12 "SD310.ZIP" || h_fail "the second old secondary line stayed"
rowwait 1 "Line     6 of    16"
# Not saved: the listing keeps its description.
h_keys Escape
h_wait "Save the changes made"
h_text A
h_keys Enter
rowwait 7 "Enter Number of Main Board DIR to Edit ? 1"
grep -qF "LIST text file viewer 7.7b" "$host/DIRS/UTILS" || h_fail "the abandoned change was saved"

h_text 1
h_keys Enter
h_wait "Include files found on DISK"
h_text Y
h_keys Enter
h_wait "Verify file existence"
h_text N
h_keys Enter
h_wait "Edit DIR File"
h_keys NPage
h_wait "NEWTWO second new upload"
h_shows "NEWONE first new upload" || h_fail "NEWONE has no description"
h_shows "|         its second line" || h_fail "NEWONE's second line is missing"
h_keys Escape
rowwait 7 "Enter Number of Main Board DIR to Edit"
h_keys Escape
e_quit
echo "descriptions from FILE_ID.DIZ in the editor ok"
