#!/usr/bin/env bash
# A listing that is a link to /dev/zero (an endless device that passes as a file) is
# reported and skipped by /COLO;SORT and /SCAN: no backup is made of it, the other
# listings are done, the run ends with exit code 1. File sizes are capped for the runs,
# so that a program that did read the device could not fill the disk.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"

dir=$(fresh devices)
ln -sf /dev/zero "$dir/LST/SECOND"
for args in '/COLO;SORT' '/SCAN'; do
    set +e
    (cd "$dir/TOLVANE" && ulimit -f 10240 &&
        timeout 60 env TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" "$args" </dev/null >out.txt 2>&1)
    status=$?
    set -e
    out="$dir/TOLVANE/out.txt"
    [ "$status" = 1 ] || fail "$args: exit status $status: $(head -c 2000 "$out")"
    grep -qxF '(5:3) Error Opening File - Access denied' "$out" || fail "$args: not reported: $(head -c 2000 "$out")"
    grep -qxF 'C:\LST\SECOND' "$out" || fail "$args: the listing is not named"
done
[ ! -e "$dir/TOLVANE/SECOND.BAK" ] || fail "a backup was made of the device"
[ -f "$dir/TOLVANE/MAIN.BAK" ] || fail "the other listings were not backed up"
[ -s "$dir/TOLVANE/ANALYSIS.RPT" ] || fail "the scan wrote no report"
echo "device listings ok"
