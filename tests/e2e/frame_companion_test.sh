#!/usr/bin/env bash
# Started with /ZADOR, the program runs the menu and on its end is replaced by the
# companion found in the current directory; the DAVERURE edition starts QRZOR instead.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard
for name in ZADOR.EXE QRZOR; do
    printf '#!/bin/sh\necho "%s $0 $#" >"%s"\nexit 7\n' "$name" "$E2E_WORK/ran" >"$host/$name"
    chmod +x "$host/$name"
done

run() {
    rm -f "$E2E_WORK/ran"
    h_start "$host" "TLVDRIVE_C=$board" -- "$@"
    h_wait "Main Menu"
    h_keys Escape
    h_until 20 test -s "$E2E_WORK/ran" || h_fail "the companion did not run"
    h_waitexit 20 >/dev/null
    h_stop
}

run "$TLVFILER" /ZADOR /SCAN
[ "$(cat "$E2E_WORK/ran")" = "ZADOR.EXE $host/ZADOR.EXE 0" ] ||
    { echo "FAIL: companion ran as: $(cat "$E2E_WORK/ran")" >&2; exit 1; }
[ ! -e "$host/ANALYSIS.RPT" ] || { echo "FAIL: /SCAN ran after /ZADOR" >&2; exit 1; }

ln -sfn "$TLVFILER" "$E2E_WORK/daverure"
run "$E2E_WORK/daverure" /ZADOR
[ "$(cat "$E2E_WORK/ran")" = "QRZOR $host/QRZOR 0" ] ||
    { echo "FAIL: edition companion ran as: $(cat "$E2E_WORK/ran")" >&2; exit 1; }

# Without a companion the program simply ends, with exit code 0.
rm "$host/ZADOR.EXE"
statusfile="$E2E_WORK/status"
rm -f "$statusfile" "$E2E_WORK/ran"
h_start "$host" "TLVDRIVE_C=$board" "STATUS=$statusfile" -- \
    /bin/bash -c '"$@"; echo $? >"$STATUS"' _ "$TLVFILER" /ZADOR
h_wait "Main Menu"
h_keys Escape
h_waitexit 20 >/dev/null
[ "$(cat "$statusfile")" = 0 ] || h_fail "exit status $(cat "$statusfile")"
[ ! -e "$E2E_WORK/ran" ] || h_fail "something ran as the companion"
# Started by the companion from a directory without tolvane.dat: the message, nothing made
# there, and the companion (found on PATH) started again.
empty="$E2E_WORK/EMPTY"
rm -rf "$empty" "$E2E_WORK/BIN" "$E2E_WORK/ran"
mkdir -p "$empty" "$E2E_WORK/BIN"
cp "$host/QRZOR" "$E2E_WORK/BIN/ZADOR.EXE"
set +e
(cd "$empty" && TLVDRIVE_C="$E2E_WORK" PATH="$E2E_WORK/BIN:/usr/bin:/bin" "$TLVFILER" /ZADOR \
    </dev/null >/dev/null 2>"$E2E_WORK/err")
status=$?
set -e
[ "$status" = 7 ] || { echo "FAIL: /ZADOR without tolvane.dat ended with $status" >&2; exit 1; }
grep -qF "Unable to find tolvane.dat" "$E2E_WORK/err" || { echo "FAIL: no message" >&2; exit 1; }
[ "$(cat "$E2E_WORK/ran")" = "QRZOR $E2E_WORK/BIN/ZADOR.EXE 0" ] ||
    { echo "FAIL: companion ran as: $(cat "$E2E_WORK/ran" 2>&1)" >&2; exit 1; }
[ -z "$(ls -A "$empty")" ] || { echo "FAIL: files left: $(ls -A "$empty")" >&2; exit 1; }
echo "frame companion ok"
