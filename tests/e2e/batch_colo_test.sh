#!/usr/bin/env bash
# /COLO;SORT and /COLO on the small fixture board: in a terminal (the work screen, the
# question about a missing backup directory) and with standard output in a file (plain
# lines, no escape byte, the exit code).
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"

sorted_main() {
    printf 'Filename       Size      Date    Description of File Contents\r\n'
    batch_entry ALPHA.ZIP 100 05-01-91 'First by name'
    batch_entry GONE.ZIP 50 OFF-LINE 'Sent off-line'
    batch_entry ZULU.ZIP 300 03-01-90 'Last by name'
    printf ' | more about zulu\r\n'
}

# In a terminal: the backup directory does not exist; the question shows over the work
# screen, and Y creates it and lets the run go on.
dir=$(fresh term)
batch_defaults "$dir/TOLVANE/TLVFILER.DEF" "XX" 'C:\NEWBAK\'
cp "$dir/LST/MAIN" "$E2E_WORK/main.before"
start "$dir" '/COLO;SORT'
h_wait "create it now"
h_shows "Sort / Colorize DIR Files" || h_fail "no work screen title"
h_shows "ERROR IN PATH: C:\\NEWBAK\\" || h_fail "no path error"
h_text "Y"
h_keys Enter
status=$(exitstatus)
[ "$status" = 0 ] || fail "terminal run exit status $status"
cmp -s "$dir/LST/MAIN" <(sorted_main) || fail "MAIN was not sorted by name"
cmp -s "$dir/NEWBAK/MAIN.BAK" "$E2E_WORK/main.before" || fail "no backup of MAIN as it was"
[ -f "$dir/LST/MAING" ] || fail "no colorized MAIN"
[ -f "$dir/LST/SECONDG" ] || fail "no colorized SECOND"
[ ! -e "$dir/LST/UPLOADSG" ] || fail "the upload listing was colorized"
bak() { h_bakmark "$dir/NEWBAK/$1.BAK"; }
expected="C:\\LST\\MAIN $(bak MAIN)1"$'\r\n'"C:\\LST\\NOEND $(bak NOEND)0"$'\r\n'
expected+="C:\\LST\\UPLOADS  *nc* $(bak UPLOADS)1"$'\r\n'"C:\\LST\\SECOND $(bak SECOND)3"$'\r\n'
cmp -s "$dir/TOLVANE/changed.lst" <(printf '%s' "$expected") || fail "changed.lst: $(cat -A "$dir/TOLVANE/changed.lst")"
# The colorized copy: the first entry line in the name, size, date and description colours.
grep -qF $'\e[1;36mALPHA.ZIP   \e[0;33m      100  \e[36m05-01-91\e[32m  First by name\r' \
    "$dir/LST/MAING" || fail "colorized entry line"
[ "$(tail -c 9 "$dir/LST/MAING" | od -An -c | tr -s ' ')" = ' 033 [ 0 m 033 [ K \r \n' ] ||
    fail "colorized copy does not end with the reset"
h_stop

# A listing that cannot be colorized (its copy's name is taken by a folder) fails the run,
# in a terminal as well as with standard output in a file.
dir=$(fresh termfail)
mkdir "$dir/LST/MAING"
start "$dir" /COLO
h_wait "press any key to continue"
h_shows 'C:\LST\MAING' || h_fail "the error window does not name the copy"
h_keys Enter
status=$(exitstatus)
[ "$status" = 1 ] || fail "terminal /COLO with a failed listing: exit status $status"
[ -f "$dir/LST/SECONDG" ] || fail "the other listings were not colorized"
h_stop
dir=$(fresh pipefail)
mkdir "$dir/LST/MAING"
status=0
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /COLO </dev/null >out.txt 2>&1) ||
    status=$?
[ "$status" = 1 ] || fail "piped /COLO with a failed listing: exit status $status"

# Without a terminal: plain lines only, exit code 0, the same files.
dir=$(fresh pipe)
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" '/COLO;SORT' </dev/null >out.txt 2>&1) ||
    fail "piped /COLO;SORT failed"
out="$dir/TOLVANE/out.txt"
if grep -q $'\e' "$out"; then fail "escape byte in batch output"; fi
for line in 'Backing up: C:\LST\MAIN' 'Backing up: C:\LST\SECOND' \
    'Sorting   : C:\LST\MAIN by Name (Ascending)' 'Sorting   : C:\LST\SECOND by Name (Descending)' \
    'Sorting   : C:\LST\UPLOADS by Name (Ascending)' 'Colorizing: C:\LST\NOEND'; do
    grep -qxF -- "$line" "$out" || fail "missing line: $line"
done
[ "$(grep -c 'Backing up: C:\\LST\\MAIN' "$out")" = 1 ] || fail "the shared listing was queued twice"
cmp -s "$dir/LST/MAIN" <(sorted_main) || fail "piped: MAIN was not sorted"
[ -f "$dir/TOLVANE/MAIN.BAK" ] || fail "piped: no backup in the current directory (empty backupdir)"

# A listing longer than the line limit (1000 lines here) is skipped, the log says so, and
# the exit code tells that not all the work was done.
dir=$(fresh long)
batch_defaults "$dir/TOLVANE/TLVFILER.DEF" "XX" ""
for n in $(seq 1001 -1 1); do batch_entry "F$n.ZIP" "$n" 01-01-90 "file $n"; done >"$dir/LST/SECOND"
cp "$dir/LST/SECOND" "$E2E_WORK/long.orig"
status=0
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" '/COLO;SORT' </dev/null >out.txt 2>&1) ||
    status=$?
[ "$status" = 1 ] || fail "piped /COLO;SORT with a long listing: exit status $status"
cmp -s "$dir/LST/SECOND" "$E2E_WORK/long.orig" || fail "the long listing was rewritten"
[ ! -e "$dir/LST/SECONDG" ] || fail "the long listing was colorized"
grep -A1 -xF 'Sorting   : C:\LST\SECOND by Name (Descending)' "$dir/TOLVANE/out.txt" |
    grep -qxF 'Error: reached maximum number of records' || fail "no line for the skipped listing"
cmp -s "$dir/LST/MAIN" <(sorted_main) || fail "the other listings were not sorted"

# /COLO alone colorizes without sorting or backing up.
dir=$(fresh colo)
cp "$dir/LST/MAIN" "$E2E_WORK/main.orig"
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /COLO </dev/null >out.txt 2>&1) ||
    fail "piped /COLO failed"
cmp -s "$dir/LST/MAIN" "$E2E_WORK/main.orig" || fail "/COLO changed the listing"
[ -f "$dir/LST/MAING" ] || fail "/COLO wrote no colorized copy"
ls "$dir/TOLVANE"/*.BAK >/dev/null 2>&1 && fail "/COLO made backups"
grep -qxF 'Colorizing: C:\LST\MAIN' "$dir/TOLVANE/out.txt" || fail "/COLO message"

# Without tolvane.dat: a clear message and exit code 1.
dir=$(fresh nohost)
rm "$dir/TOLVANE/tolvane.dat"
set +e
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /COLO </dev/null >out.txt 2>&1)
status=$?
set -e
[ "$status" = 1 ] || fail "/COLO without tolvane.dat gave $status"
grep -q "Unable to find tolvane.dat" "$dir/TOLVANE/out.txt" || fail "no message without tolvane.dat"
echo "batch colo ok"
