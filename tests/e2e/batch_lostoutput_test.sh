#!/usr/bin/env bash
# Standard output that cannot be written (a pipe whose reader has gone, a full disk, a
# closed descriptor) ends a batch run as Esc does: what was done is recorded whole, the swap files are removed, the
# switches after it do not run, and the exit code is 1; never a death by SIGPIPE.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"

# A pipe with no reader left: a FIFO opened at both ends, then its reading end closed.
pipe="$E2E_WORK/pipe"
rm -f "$pipe"
mkfifo "$pipe"
exec 3<>"$pipe" 4>"$pipe"
exec 3<&-

# run DIR OUT ARGS...: TLVFiler in DIR's host directory with standard output on OUT (a
# file descriptor number, "closed", or a path); prints the exit status, or "signal N".
run() {
    local dir="$1" out="$2" status=0
    shift 2
    if [ "$out" = closed ]; then
        (cd "$dir/TOLVANE" && exec env TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" "$@" \
            </dev/null >&- 2>"$E2E_WORK/err.txt") || status=$?
    elif [[ "$out" == [0-9] ]]; then
        (cd "$dir/TOLVANE" && exec env TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" "$@" \
            </dev/null >&"$out" 2>"$E2E_WORK/err.txt") || status=$?
    else
        (cd "$dir/TOLVANE" && exec env TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" "$@" \
            </dev/null >"$out" 2>"$E2E_WORK/err.txt") || status=$?
    fi
    if [ "$status" -gt 128 ]; then echo "signal $((status - 128))"; else echo "$status"; fi
}

noswap() {
    local left
    left=$(find "$1" -iname 'virtd*.$$$')
    [ -z "$left" ] || fail "$2: swap files left: $left"
}

# /COLO;SORT: the first listing was backed up and queued when the first line could not be
# written; the run stops there with that record whole, and nothing is sorted.
dir=$(fresh colo)
batch_defaults "$dir/TOLVANE/TLVFILER.DEF" "XX" 'C:\BAK\'
rm -rf "$E2E_WORK/lst.before"
cp -r "$dir/LST" "$E2E_WORK/lst.before"
status=$(run "$dir" 4 '/COLO;SORT')
[ "$status" = 1 ] || fail "/COLO;SORT into a closed pipe: exit status $status"
noswap "$dir" "/COLO;SORT"
cmp -s "$dir/TOLVANE/changed.lst" <(printf 'C:\\LST\\MAIN %s1\r\n' "$(h_bakmark "$dir/BAK/MAIN.BAK")") ||
    fail "changed.lst: $(cat -A "$dir/TOLVANE/changed.lst")"
cmp -s "$dir/BAK/MAIN.BAK" "$E2E_WORK/lst.before/MAIN" || fail "MAIN.BAK is not MAIN"
diff -r "$dir/LST" "$E2E_WORK/lst.before" >/dev/null || fail "a listing was changed"
[ ! -s "$E2E_WORK/err.txt" ] || fail "/COLO;SORT wrote on stderr: $(cat "$E2E_WORK/err.txt")"

# /SCAN /LIST on a full disk: the files list (the last argument runs first) stops at its
# first line, the scan does not run at all.
dir=$(fresh full)
status=$(run "$dir" /dev/full /SCAN /LIST)
[ "$status" = 1 ] || fail "/SCAN /LIST onto a full disk: exit status $status"
noswap "$dir" "/SCAN /LIST"
[ ! -e "$dir/TOLVANE/ANALYSIS.RPT" ] || fail "the scan ran after the output was lost"
[ ! -e "$dir/TOLVANE/TLVPATHS.LST" ] || fail "the scan's path list was made"

# /SCAN into the closed pipe: stopped, its store released.
dir=$(fresh scan)
status=$(run "$dir" 4 /SCAN)
[ "$status" = 1 ] || fail "/SCAN into a closed pipe: exit status $status"
noswap "$dir" "/SCAN"
[ ! -e "$dir/TOLVANE/TLVPATHS.LST" ] || fail "the scan's path list was left"
exec 4>&-

# Standard output closed: no file of the run gets its descriptor and the log (here the
# board lock, the first file opened), and the run stops as above.
dir=$(fresh closed)
batch_defaults "$dir/TOLVANE/TLVFILER.DEF" "XX" 'C:\BAK\'
status=$(run "$dir" closed '/COLO;SORT')
[ "$status" = 1 ] || fail "/COLO;SORT with standard output closed: exit status $status"
noswap "$dir" "closed standard output"
if grep -rlF 'Backing up' "$dir"; then fail "the log was written into a file of the run"; fi
cmp -s "$dir/TOLVANE/changed.lst" <(printf 'C:\\LST\\MAIN %s1\r\n' "$(h_bakmark "$dir/BAK/MAIN.BAK")") ||
    fail "closed: changed.lst: $(cat -A "$dir/TOLVANE/changed.lst")"
echo "batch lost output ok"
