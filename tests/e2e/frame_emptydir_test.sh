#!/usr/bin/env bash
# The real binary in an empty working directory: without tolvane.dat it says so and makes
# nothing there; in a host directory it creates its own files and ends cleanly, with and
# without a terminal.
set -euo pipefail
source "$E2E_DIR/harness.sh"
fresh() {
    rm -rf "$E2E_WORK/$1"
    mkdir -p "$E2E_WORK/$1"
    echo "$E2E_WORK/$1"
}
size() { stat -c %s "$1"; }
# The program runs under a shell that keeps its exit status in a file: tmux does not
# always record it for the pane.
statusfile="$E2E_WORK/status"
start() {
    local dir="$1"
    shift
    rm -f "$statusfile"
    h_start "$dir" "TLVDRIVE_C=$dir" "PATH=/NONE" "STATUS=$statusfile" -- \
        /bin/bash -c '"$@"; echo $? >"$STATUS"' _ "$TLVFILER" "$@"
}
exitstatus() {
    h_waitexit 20 >/dev/null
    cat "$statusfile"
}

# Without tolvane.dat, run from a terminal (the menu, a word without a slash, a switch) and
# without one: the message, exit code 1, and nothing made in the directory (no lock, no
# TLVFILER.DEF, ZADOR.CLR or ZADOR.CNF).
for args in "" SCAN /SCAN; do
    dir=$(fresh "term${args//\//-}")
    # shellcheck disable=SC2086
    start "$dir" $args
    h_wait "tlvfiler: Unable to find tolvane.dat in the current directory"
    status=$(exitstatus)
    [ "$status" = 1 ] || h_fail "'$args' without tolvane.dat gave $status"
    [ -z "$(ls -A "$dir")" ] || h_fail "'$args' left files: $(ls -A "$dir")"
    h_stop
done
out="$E2E_WORK/out"
mkdir -p "$out"
for args in "" SCAN /SCAN; do
    dir=$(fresh "pipe${args//\//-}")
    set +e
    # shellcheck disable=SC2086
    (cd "$dir" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" $args </dev/null >"$out/out.txt" 2>"$out/err.txt")
    status=$?
    set -e
    [ "$status" = 1 ] || { echo "FAIL: piped '$args' without tolvane.dat gave $status" >&2; exit 1; }
    [ "$(cat "$out/err.txt")" = "tlvfiler: Unable to find tolvane.dat in the current directory" ] ||
        { echo "FAIL: piped '$args': $(cat "$out/err.txt")" >&2; exit 1; }
    [ ! -s "$out/out.txt" ] || { echo "FAIL: piped '$args' wrote on stdout" >&2; exit 1; }
    [ -z "$(ls -A "$dir")" ] || { echo "FAIL: piped '$args' left files: $(ls -A "$dir")" >&2; exit 1; }
done

# With tolvane.dat and none of the program's own files: they are made in the current
# directory, and the menu and a word without a slash end cleanly.
source "$E2E_DIR/fixtures/batch_board.sh"
dir=$(fresh board)
batch_board "$dir"
rm -f "$statusfile"
h_start "$dir/TOLVANE" "TLVDRIVE_C=$dir" "PATH=/NONE" "STATUS=$statusfile" -- \
    /bin/bash -c '"$@"; echo $? >"$STATUS"' _ "$TLVFILER"
h_wait "Main Menu"
for file in ZADOR.CNF:108 ZADOR.CLR:46 TLVFILER.DEF:477; do
    [ "$(size "$dir/TOLVANE/${file%%:*}")" -eq "${file##*:}" ] || h_fail "${file%%:*} size"
done
[ "$(head -c 4 "$dir/TOLVANE/ZADOR.CNF" | od -An -c | tr -d ' ')" = 'prn\0' ] || h_fail "ZADOR.CNF text"
h_keys Escape
status=$(exitstatus)
[ "$status" = 0 ] || h_fail "menu exit status $status"
[ "$(h_alternate)" = 0 ] || h_fail "the alternate screen is still on"
h_stop
rm "$dir/TOLVANE"/ZADOR.* "$dir/TOLVANE/TLVFILER.DEF"
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" SCAN </dev/null >"$out/out.txt" 2>&1) ||
    { echo "FAIL: piped SCAN failed" >&2; exit 1; }
if grep -q $'\e' "$out/out.txt"; then echo "FAIL: escape byte in batch output" >&2; exit 1; fi
for file in ZADOR.CNF:108 ZADOR.CLR:46 TLVFILER.DEF:477; do
    [ "$(size "$dir/TOLVANE/${file%%:*}")" -eq "${file##*:}" ] ||
        { echo "FAIL: piped ${file%%:*} size" >&2; exit 1; }
done
set +e
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" </dev/null >"$out/menu.txt" 2>"$out/menuerr.txt")
menustatus=$?
set -e
[ "$menustatus" = 1 ] || { echo "FAIL: the menu without a terminal gave $menustatus" >&2; exit 1; }
[ "$(wc -l <"$out/menuerr.txt")" -eq 1 ] || { echo "FAIL: not one line on stderr" >&2; exit 1; }
[ ! -s "$out/menu.txt" ] || { echo "FAIL: output on stdout" >&2; exit 1; }

# The Linux options print and end before anything else, wherever they are run.
"$TLVFILER" --version | grep -q "^TLVFiler .*Use w/ Tolvane 14.1" ||
    { echo "FAIL: --version" >&2; exit 1; }
usage=$("$TLVFILER" --help)
for word in /COLO /COLO\;SORT /LIST /SCAN /RETRY:nn /ZADOR TLV= CLOCK= BOX= TLVDRIVE_A \
    TLVDRIVE_Z NO_COLOR TLVMEM; do
    grep -qF -- "$word" <<<"$usage" || { echo "FAIL: --help lacks $word" >&2; exit 1; }
done

# A working directory on no mapped drive stops at once and names the variable.
dir=$(fresh unmapped)
set +e
(cd "$dir" && TLVDRIVE_D=/nonexistent-drive "$TLVFILER" /SCAN </dev/null >out.txt 2>err.txt)
unmapped=$?
set -e
[ "$unmapped" = 1 ] || { echo "FAIL: unmapped directory gave $unmapped" >&2; exit 1; }
grep -q "TLVDRIVE_" "$dir/err.txt" || { echo "FAIL: no TLVDRIVE_ in the message" >&2; exit 1; }
echo "frame empty directory ok"
