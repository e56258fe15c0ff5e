#!/usr/bin/env bash
# The whole round on the demo board's files: LIST77B.ZIP renamed and moved to DIR 2 and
# SD310.ZIP deleted, applied with Y (and Y to delete the file), the disk checked; then
# "Undo last change" puts the moved file back under its old name and both listings back.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"
utils="$board/TOLVANE/DIRS/UTILS"
comm="$board/TOLVANE/DIRS/COMM"
cp "$utils" "$E2E_WORK/UTILS.orig"
cp "$comm" "$E2E_WORK/COMM.orig"
deleted=$(h_stamp "$board/FILES/UTILS/SD310.ZIP")

e_start
h_keys Enter
h_wait "Enter Number of Main Board DIR to Edit"
e_opendir1
for _ in 1 2 3 4 5; do h_keys Down; done
rowwait 1 "Line     6 of    17"
h_keys Enter
h_text 2
h_keys Enter
h_text NEWLIST.ZIP
h_keys Enter
rowwait 10 "   0   2 NEWLIST.ZIP   12-05-89"
h_keys Down Down Down F9
h_until 20 marked 13 D SD310.ZIP || h_fail "no delete mark"

h_keys Escape
h_wait "Save the changes made"
h_keys Enter
e_process Y N N
h_wait "Do you want to delete them"
h_text Y
h_keys Enter
h_wait "Deleted   : C:\\FILES\\UTILS\\SD310.ZIP"
h_shows "Renamed   : LIST77B.ZIP  to NEWLIST.ZIP" || h_fail "no rename line"
h_shows "Moved File: NEWLIST.ZIP  to Area 0, DIR 2" || h_fail "no file move line"
h_shows "Moved Desc: NEWLIST.ZIP  to Area 0, DIR 2" || h_fail "no entry move line"
h_wait "press any key to continue"
h_keys Space
rowwait 7 "Enter Number of Main Board DIR to Edit ? 1"

[ -f "$board/FILES/COMM/NEWLIST.ZIP" ] || h_fail "the file did not move under its new name"
[ ! -e "$board/FILES/UTILS/List77b.zip" ] || h_fail "the old file is still there"
[ ! -e "$board/FILES/UTILS/SD310.ZIP" ] || h_fail "the deleted entry's file is still there"
tr -d '\r' <"$comm" | grep -q "^NEWLIST.ZIP     52731  12-05-89  LIST text file viewer" ||
    h_fail "the entry is not in DIR 2's listing"
tr -d '\r' <"$comm" | grep -qF "| prints and pipes." || h_fail "its secondary lines stayed behind"
grep -qF "LIST77B" "$utils" && h_fail "the entry is still in DIR 1's listing"
cmp -s "$board/TOLVANE/BACKUP/UTILS.BAK" "$E2E_WORK/UTILS.orig" || h_fail "no backup of DIR 1"
cmp -s "$board/TOLVANE/BACKUP/COMM.BAK" "$E2E_WORK/COMM.orig" || h_fail "no backup of DIR 2"
moved=$(h_stamp "$board/FILES/COMM/NEWLIST.ZIP")
bak() { h_bakmark "$board/TOLVANE/BACKUP/$1.BAK"; }
printf '%s\r\n' "C:\\TOLVANE\\DIRS\\UTILS $(bak UTILS)1" \
    "== C:\\FILES\\UTILS\\List77b.zip to C:\\FILES\\UTILS\\NEWLIST.ZIP $moved" \
    "== C:\\FILES\\UTILS\\NEWLIST.ZIP to C:\\FILES\\COMM\\NEWLIST.ZIP $moved" \
    "C:\\TOLVANE\\DIRS\\COMM $(bak COMM)2" "-- C:\\FILES\\UTILS\\SD310.ZIP $deleted" \
    >"$E2E_WORK/changed.expected"
cmp -s "$board/TOLVANE/changed.lst" "$E2E_WORK/changed.expected" ||
    h_fail "work list: $(cat -A "$board/TOLVANE/changed.lst")"

h_keys Escape
h_wait "Undo last change"
h_keys D
h_wait "Do you want to UNDO the last changes made"
h_text Y
h_keys Enter
h_wait "Restoring : C:\\TOLVANE\\DIRS\\UTILS from backup"
h_shows "Move Back : C:\\FILES\\UTILS\\List77b.zip from C:\\FILES\\UTILS\\NEWLIST.ZIP" ||
    h_fail "no move back of the rename"
h_wait "press any key to continue"
h_keys Space

[ -f "$board/FILES/UTILS/List77b.zip" ] || h_fail "the file is not back under its old name"
[ ! -e "$board/FILES/COMM/NEWLIST.ZIP" ] || h_fail "the moved file is still in DIR 2"
cmp -s "$utils" "$E2E_WORK/UTILS.orig" || h_fail "DIR 1's listing is not back"
cmp -s "$comm" "$E2E_WORK/COMM.orig" || h_fail "DIR 2's listing is not back"
[ ! -e "$board/FILES/UTILS/SD310.ZIP" ] || h_fail "a deleted file cannot come back"

e_quit
echo "apply and undo ok"
