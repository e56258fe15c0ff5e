#!/usr/bin/env bash
# /LIST on the small fixture board: in a terminal (the files list screen, stopped by a
# TLVFILES.LST that cannot be written) and with standard output in a file (the list made,
# plain lines, no escape byte, the exit code).
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"


# In a terminal: TLVFILES.LST is a directory, so the first copy fails with the error
# window over the list screen; a key ends the run, whose exit code tells it failed.
dir=$(fresh term)
mkdir "$dir/TOLVANE/TLVFILES.LST"
start "$dir" /LIST
h_wait "press any key to continue"
for text in "Create list of files" "Main Board" 'C:\LST\MAIN' "TLVFILES.LST"; do
    h_shows "$text" || h_fail "\"$text\" is not on the screen"
done
h_shows 'C:\LST\SECOND' && h_fail "the run went on after the failed copy"
h_keys Space
status=$(exitstatus)
[ "$status" = 1 ] || fail "terminal run exit status $status"
h_stop

# Without a terminal: each chosen listing once, cut at Ctrl-Z, run together where a
# listing lacks its last CR LF.
dir=$(fresh pipe)
batch_defaults "$dir/TOLVANE/TLVFILER.DEF" "XX" ""
printf '\x1ajunk after the end of file\r\n' >>"$dir/LST/SECOND"
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /LIST </dev/null >out.txt 2>&1) ||
    fail "piped /LIST failed"
expected="$E2E_WORK/expected.lst"
{
    cat "$dir/LST/MAIN" "$dir/LST/NOEND" "$dir/LST/UPLOADS"
    batch_entry ALPHA.ZIP 100 05-01-91 'Listed twice'
    batch_entry BRAVO.ZIP 200 01-01-89 'Bravo'
} >"$expected"
cmp "$dir/TOLVANE/TLVFILES.LST" "$expected" || fail "TLVFILES.LST differs"
grep -qF 'last line without CR LFNEWFILE.ZIP' "$dir/TOLVANE/TLVFILES.LST" ||
    fail "the listing without CR LF does not run into the next"
out="$dir/TOLVANE/out.txt"
if grep -q $'\e' "$out"; then fail "escape byte in batch output"; fi
cmp -s "$out" <(printf '%s\n' 'Main Board' 'C:\LST\MAIN' 'C:\LST\NOEND' 'C:\LST\UPLOADS' \
    'Uploads' 'C:\LST\SECOND' "Web page written to $dir/TOLVANE/TLVFILES.HTM") ||
    fail "batch output: $(cat "$out")"
cmp -s "$dir/TOLVANE/changed.lst" \
    <(printf '%s\r\n' 'C:\LST\MAIN *nb* 1' 'C:\LST\NOEND *nb* 0' 'C:\LST\UPLOADS *nb* 1' \
    'C:\LST\SECOND *nb* 3') ||
    fail "changed.lst: $(cat -A "$dir/TOLVANE/changed.lst")"

# Without tolvane.dat: a clear message and exit code 1.
dir=$(fresh nohost)
rm "$dir/TOLVANE/tolvane.dat"
set +e
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /LIST </dev/null >out.txt 2>&1)
status=$?
set -e
[ "$status" = 1 ] || fail "/LIST without tolvane.dat gave $status"
grep -q "Unable to find tolvane.dat" "$dir/TOLVANE/out.txt" || fail "no message without tolvane.dat"
echo "batch list ok"
