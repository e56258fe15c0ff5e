#!/usr/bin/env bash
# "Undo last change" from the Edit DIR Files menu on the demo board: after a run that
# moved a file to another DIR and changed a listing, the undo (answered Y) moves the file
# back and copies the listing back from its backup; answered N it changes nothing.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard

# The state a run leaves: WHEREIS.ZIP moved from UTILS to COMM, the UTILS listing
# rewritten after its backup, and the work list that recorded both.
cp "$host/DIRS/UTILS" "$E2E_WORK/utils.before"
cp "$host/DIRS/UTILS" "$host/BACKUP/UTILS.BAK"
printf 'A line the run added\r\n' >>"$host/DIRS/UTILS"
cp "$board/FILES/UTILS/WHEREIS.ZIP" "$E2E_WORK/whereis.before"
mv "$board/FILES/UTILS/WHEREIS.ZIP" "$board/FILES/COMM/WHEREIS.ZIP"
printf '%s\r\n' 'C:\TOLVANE\DIRS\UTILS 1' \
    '== C:\FILES\UTILS\WHEREIS.ZIP to C:\FILES\COMM\WHEREIS.ZIP' >"$host/changed.lst"

h_start "$host" "TLVDRIVE_C=$board" -- "$TLVFILER"
h_wait "Main Menu"
h_keys A
h_wait "Undo last change"

h_keys D
h_wait "Do you want to UNDO the last changes made"
h_keys N Enter
h_waitgone "Do you want to UNDO the last changes made"
[ -e "$board/FILES/COMM/WHEREIS.ZIP" ] || h_fail "the undo answered N moved the file"
grep -q "A line the run added" "$host/DIRS/UTILS" || h_fail "the undo answered N restored"

h_keys D
h_wait "Do you want to UNDO the last changes made"
h_keys Y Enter
h_wait "press any key to continue"
h_shows "Restoring files from backup" || h_fail "no restore title"
h_shows 'Move Back : C:\FILES\UTILS\WHEREIS.ZIP from C:\FILES\COMM\WHEREIS.ZIP' ||
    h_fail "no move-back message"
h_shows 'Restoring : C:\TOLVANE\DIRS\UTILS from backup' || h_fail "no restore message"
h_keys Enter
h_wait "Undo last change"
cmp -s "$host/DIRS/UTILS" "$E2E_WORK/utils.before" || h_fail "the listing was not restored"
cmp -s "$board/FILES/UTILS/WHEREIS.ZIP" "$E2E_WORK/whereis.before" ||
    h_fail "the file did not come back"
[ ! -e "$board/FILES/COMM/WHEREIS.ZIP" ] || h_fail "the file is still in COMM"

h_keys Escape
h_wait "Main Menu"
h_keys Escape
h_waitexit 20 >/dev/null
echo "undo from the menu ok"
