#!/usr/bin/env bash
# /COLO;SORT killed (SIGKILL) at random moments on a board of 300 listings: after every
# kill each listing, backup and colorized copy is either as before the runs or complete
# as a whole run makes it, the work list (written record by record, so that an undo
# finds what a killed run did) holds whole records, and a rerun finishes the work. A rerun also
# removes the hidden files of replacements that a killed run left, and only those: one
# whose run is still alive stays.
set -euo pipefail
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/big_board.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

LISTINGS=300
KILLS=12
rm -rf "${E2E_WORK:?}"
mkdir -p "$E2E_WORK"
big_board "$E2E_WORK/orig" "$LISTINGS"

# sortrun DIR: /COLO;SORT on the board in DIR, in the background; its pid in $runpid.
sortrun() {
    (cd "$1/TOLVANE" && exec env TLVDRIVE_C="$1" PATH=/NONE "$TLVFILER" '/COLO;SORT' \
        </dev/null >>"$1/runs.log" 2>&1) &
    runpid=$!
}

# The complete result, from a run that nothing stopped; its length sets the kill window.
cp -a "$E2E_WORK/orig" "$E2E_WORK/done"
started=$(date +%s%N)
sortrun "$E2E_WORK/done"
wait "$runpid" || fail "the run without a kill failed"
window_ms=$((($(date +%s%N) - started) / 1000000 + 20))

# sums DIR: "hash name" of every listing, colorized copy and backup.
sums() { (cd "$1" && md5sum LST/* BAK/* 2>/dev/null) || true; }

# unmarked FILE: the work list without the fingerprints of the backups, which hold what an
# earlier killed run left of each listing.
unmarked() { sed -E 's/[*]bk [0-9]+ [0-9A-F]{16}[*] //' "$1"; }

# whole_records FILE COMPLETE: FILE is absent, or the first whole records of COMPLETE.
whole_records() {
    [ -e "$1" ] || return 0
    [ -s "$1" ] || return 0
    [ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" = 0a ] || return 1
    unmarked "$1" >"$E2E_WORK/records.now"
    unmarked "$2" >"$E2E_WORK/records.done"
    cmp -s "$E2E_WORK/records.now" \
        <(head -c "$(stat -c %s "$E2E_WORK/records.now")" "$E2E_WORK/records.done")
}
sums "$E2E_WORK/orig" >"$E2E_WORK/orig.sums"
sums "$E2E_WORK/done" >"$E2E_WORK/done.sums"

# check_board DIR WHEN: each file holds what it held before the runs or what a whole run
# makes of it (a backup: the listing as a run found it, the original or the sorted one);
# no listing is gone.
check_board() {
    local board="$1" when="$2" wrong
    sums "$board" >"$E2E_WORK/now.sums"
    wrong=$(awk -v count="$LISTINGS" '
        FILENAME != ARGV[3] { ok[$2 " " $1] = 1
            if ($2 ~ /^LST\/L[0-9]+$/) ok["BAK/" substr($2, 5) ".BAK " $1] = 1
            next }
        { seen[$2] = 1; if (!(($2 " " $1) in ok)) print $2 " is neither old nor complete" }
        END { for (n = 1; n <= count; n++) {
                  name = sprintf("LST/L%0*d", length(count ""), n)
                  if (!(name in seen)) print name " is gone" } }
        ' "$E2E_WORK/orig.sums" "$E2E_WORK/done.sums" "$E2E_WORK/now.sums")
    [ -z "$wrong" ] || fail "$when: $wrong"
    whole_records "$board/TOLVANE/changed.lst" "$E2E_WORK/done/TOLVANE/changed.lst" ||
        fail "$when: changed.lst holds a cut record"
}

board="$E2E_WORK/board"
cp -a "$E2E_WORK/orig" "$board"
for round in $(seq 1 "$KILLS"); do
    sortrun "$board"
    delay=$((RANDOM % window_ms))
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$runpid" 2>/dev/null || true
    wait "$runpid" 2>/dev/null || true
    check_board "$board" "kill $round after ${delay} ms"
done

# Leftovers: one of a run that is gone, one of a run that is still alive (this shell).
sh -c 'exit 0' &
deadpid=$!
wait "$deadpid"
printf 'half' >"$board/LST/.tlvnew.$deadpid.AbCdEf"
printf 'busy' >"$board/LST/.tlvnew.$$.GhIjKl"

sortrun "$board"
wait "$runpid" || fail "the rerun after the kills failed"
check_board "$board" "rerun"
(cd "$board" && md5sum LST/L*) | cmp -s - <(cd "$E2E_WORK/done" && md5sum LST/L*) ||
    fail "rerun: the listings and their colorized copies are not all complete"
[ -e "$board/LST/.tlvnew.$$.GhIjKl" ] || fail "the hidden file of a live run was removed"
leftover=$(find "$board" -name '.tlvnew.*' ! -name ".tlvnew.$$.*")
[ -z "$leftover" ] || fail "hidden files of dead runs are left: $leftover"
echo "crash sort ok: $KILLS kills within ${window_ms} ms, rerun complete"
