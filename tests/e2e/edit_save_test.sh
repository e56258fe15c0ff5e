#!/usr/bin/env bash
# Saving an edited listing of the demo board: a new name, date and description, a
# deletion, a removal and a rename onto another entry's name; Y at the save question,
# listings only, with the duplicate check, which keeps the second of the two names.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"
listing="$board/TOLVANE/DIRS/UTILS"
cp "$listing" "$E2E_WORK/UTILS.orig"

listed() { tr -d '\r' <"$listing" | grep -cF -- "$1" || true; }

e_start
h_keys Enter
h_wait "Enter Number of Main Board DIR to Edit"
e_opendir1
e_editlist77b
h_keys Down Down F9
h_until 20 marked 13 D SD310.ZIP || h_fail "no delete mark"
# WHEREIS.ZIP takes the name of MEMMAP.ZIP further down.
h_keys Down Enter Enter
h_text MEMMAP.ZIP
h_keys Enter
rowwait 14 "MEMMAP.ZIP    08-23-87"
h_keys Down F7
h_until 20 marked 15 Z "CLEANUP.ZIP   DELETED " || h_fail "no remove mark"

h_keys Escape
h_wait "Save the changes made"
h_text Y
h_keys Enter
h_wait "Process DIR Files"
e_process N Y N

h_wait "Found Duplicate File Names!"
h_shows "1) MEMMAP.ZIP     7211 08-23-87 Find a file anywhere on your disks" ||
    h_fail "first of the two entries"
h_shows "2) MEMMAP.ZIP    11776 02-02-88 Shows memory blocks, owners and vectors" ||
    h_fail "second of the two entries"
h_wait "Keep which one?  (type 1 or 2, ESC to keep both) ?"
h_text 2
h_keys Enter
h_waitgone "Found Duplicate File Names!"
h_shows "Check Dupe: C:\\TOLVANE\\DIRS\\UTILS" || h_fail "no Check Dupe line"
# The listing is sorted afterwards (its DIR sorts by name); then the closing pause.
h_wait "Sorting   : C:\\TOLVANE\\DIRS\\UTILS by Name (Ascending)"
h_wait "press any key to continue"
# Waiting for the key, the program holds none of the old files it replaced.
pid="$(h_pid)"
heldnone() { ! ls -l "/proc/$pid/fd" | grep -qF "(deleted)"; }
h_until 20 heldnone || h_fail "the replaced files are still held at the pause"
h_keys Space
rowwait 7 "Enter Number of Main Board DIR to Edit ? 1"

tr -d '\r' <"$listing" | grep -qxF "LIST78.ZIP      52731  01-02-93  Viewer, new version" ||
    h_fail "new name, date and description not written"
tr -d '\r' <"$listing" | grep -qxF "CLEANUP.ZIP      9850  DELETED   Removes .BAK and .TMP files - ask the sysop" ||
    h_fail "removed entry not DELETED"
[ "$(listed SD310.ZIP)" = 0 ] || h_fail "deleted entry still listed"
[ "$(listed LIST77B.ZIP)" = 0 ] || h_fail "old name still listed"
[ "$(listed MEMMAP.ZIP)" = 1 ] || h_fail "duplicate name not resolved"
[ "$(listed "Find a file anywhere")" = 0 ] || h_fail "the first duplicate was kept"
[ "$(listed "Shows memory blocks")" = 1 ] || h_fail "the second duplicate was dropped"
cmp -s "$board/TOLVANE/BACKUP/UTILS.BAK" "$E2E_WORK/UTILS.orig" || h_fail "no backup of the listing"
# Listings only: the files on disk are as they were.
[ -f "$board/FILES/UTILS/SD310.ZIP" ] || h_fail "a file was deleted"
[ -f "$board/FILES/UTILS/List77b.zip" ] || h_fail "a file was renamed"

h_keys Escape
e_quit
echo "listing save ok"
