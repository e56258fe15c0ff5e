#!/usr/bin/env bash
# One TLVFiler per board: while the menu runs on a board, a second run there (batch or
# menu) is refused with exit code 1 and a message naming the lock, before it reads or
# writes a file; a run on another board goes on, and the board is free again afterwards.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"

board=$(fresh board)
other=$(fresh other)
host="$board/TOLVANE"
h_start "$host" "TLVDRIVE_C=$board" "PATH=/NONE" -- "$TLVFILER"
h_wait "Main Menu"

snapshot() { (cd "$1" && find . -path ./TOLVANE/.tlvfiler.lock -prune -o -type f -print0 |
    sort -z | xargs -0 sha256sum; ls -lA --time-style=+%s -R .); }
before=$(snapshot "$board")
for args in '/COLO;SORT' '/SCAN' ''; do
    set +e
    (cd "$host" && TLVDRIVE_C="$board" PATH=/NONE "$TLVFILER" $args </dev/null >"$E2E_WORK/out" 2>&1)
    status=$?
    set -e
    [ "$status" = 1 ] || { cat "$E2E_WORK/out"; h_fail "second run '$args' exit status $status"; }
    grep -qF "$host/.tlvfiler.lock" "$E2E_WORK/out" || h_fail "second run '$args' did not name the lock: $(cat "$E2E_WORK/out")"
done
[ "$(snapshot "$board")" = "$before" ] || h_fail "the refused runs changed the board"

# Another board is another lock.
(cd "$other/TOLVANE" && TLVDRIVE_C="$other" PATH=/NONE "$TLVFILER" '/COLO' </dev/null >/dev/null 2>&1) ||
    h_fail "a run on another board was refused"

h_keys Escape
h_waitexit 20 >/dev/null
(cd "$host" && TLVDRIVE_C="$board" PATH=/NONE "$TLVFILER" '/COLO' </dev/null >"$E2E_WORK/out" 2>&1) ||
    h_fail "the board stayed locked after the first run ended: $(cat "$E2E_WORK/out")"
echo "board lock ok"
