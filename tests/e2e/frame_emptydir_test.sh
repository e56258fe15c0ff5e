#!/usr/bin/env bash
# The real binary in an empty working directory: it creates its own files there, says so
# when it creates TLVFILER.DEF, and ends cleanly with and without a terminal.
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

# The menu: the notice of the new defaults file, then the window about tolvane.dat.
dir=$(fresh menu)
start "$dir"
h_wait "Creating a new TLVFILER.DEF file"
h_wait "Unable to find tolvane.dat in the current directory"
# The window comes up over the two start-up lines, which stay where they were written.
[ "$(h_screen | sed -n 1p)" = "Initializing, please wait..." ] || h_fail "start-up line"
[ "$(h_screen | sed -n 2p)" = "Creating a new TLVFILER.DEF file" ] || h_fail "creation line"
[ "$(size "$dir/ZADOR.CNF")" -eq 108 ] || h_fail "ZADOR.CNF size"
[ "$(head -c 4 "$dir/ZADOR.CNF" | od -An -c | tr -d ' ')" = 'prn\0' ] || h_fail "ZADOR.CNF text"
[ "$(size "$dir/ZADOR.CLR")" -eq 46 ] || h_fail "ZADOR.CLR size"
[ "$(size "$dir/TLVFILER.DEF")" -eq 477 ] || h_fail "TLVFILER.DEF size"
h_keys Space
h_wait "Main Menu"
h_keys Escape
status=$(exitstatus)
[ "$status" = 0 ] || h_fail "menu exit status $status"
[ "$(h_alternate)" = 0 ] || h_fail "the alternate screen is still on"
h_stop

# SCAN without a slash in a terminal: nothing to do, exit code 0, the same files made.
dir=$(fresh scan)
start "$dir" SCAN
status=$(exitstatus)
[ "$status" = 0 ] || h_fail "SCAN exit status $status"
for file in ZADOR.CNF:108 ZADOR.CLR:46 TLVFILER.DEF:477; do
    [ "$(size "$dir/${file%%:*}")" -eq "${file##*:}" ] || h_fail "${file%%:*} size"
done
h_stop

# A switch in a terminal draws the batch frame and shows why it cannot work there.
dir=$(fresh switch)
start "$dir" /SCAN
h_wait "TLVFiler - A Utility for Tolvane Directories"
h_wait "Unable to find tolvane.dat in the current directory"
h_keys Space
status=$(exitstatus)
[ "$status" = 1 ] || h_fail "/SCAN without tolvane.dat gave $status"
h_stop

# Without a terminal: no escape byte on standard output; a switch that needs tolvane.dat
# ends with exit code 1 and says why; the menu refuses to start.
dir=$(fresh pipe)
(cd "$dir" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" SCAN </dev/null >out.txt 2>err.txt) ||
    { echo "FAIL: piped SCAN failed" >&2; exit 1; }
if grep -q $'\e' "$dir/out.txt"; then echo "FAIL: escape byte in batch output" >&2; exit 1; fi
set +e
(cd "$dir" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /SCAN </dev/null >scan.txt 2>&1)
scanstatus=$?
(cd "$dir" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" </dev/null >menu.txt 2>menuerr.txt)
menustatus=$?
set -e
[ "$scanstatus" = 1 ] || { echo "FAIL: /SCAN without tolvane.dat gave $scanstatus" >&2; exit 1; }
grep -q "Unable to find tolvane.dat" "$dir/scan.txt" ||
    { echo "FAIL: /SCAN did not say why" >&2; exit 1; }
if grep -q $'\e' "$dir/scan.txt"; then echo "FAIL: escape byte in /SCAN output" >&2; exit 1; fi
[ "$menustatus" = 1 ] || { echo "FAIL: the menu without a terminal gave $menustatus" >&2; exit 1; }
[ "$(wc -l <"$dir/menuerr.txt")" -eq 1 ] || { echo "FAIL: not one line on stderr" >&2; exit 1; }
[ ! -s "$dir/menu.txt" ] || { echo "FAIL: output on stdout" >&2; exit 1; }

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
