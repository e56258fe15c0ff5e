#!/usr/bin/env bash
# The batch switches with standard output in a file, on a board spread over two drives:
# listings, download paths and backups on D:, a RAM-disk replacement, sizes with commas,
# dates of the 1980s and the 2020s, an empty and a text-only listing, an older 267-byte
# TLVFILER.DEF, one download directory spelled two ways.
set -euo pipefail
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/twodrive_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"

# Run TLVFiler in DIR's host directory without a terminal; prints its exit status.
run() {
    local dir="$1"
    shift
    local status=0
    (cd "$dir/c/TOLVANE" && TLVDRIVE_C="$dir/c" TLVDRIVE_D="$dir/d" PATH=/NONE \
        "$TLVFILER" "$@" </dev/null >"$dir/out.txt" 2>&1) || status=$?
    echo "$status"
}

# /LIST after /COLO;SORT (the last argument runs first).
dir=$(fresh colo twodrive_board)
cp "$dir/d/ram/ramlst" "$E2E_WORK/ramlst.before"
cp "$dir/c/TOLVANE/TLVFILER.DEF" "$E2E_WORK/def.before"
status=$(run "$dir" /LIST '/COLO;SORT')
[ "$status" = 0 ] || fail "exit status $status: $(cat "$dir/out.txt")"
grep -qF 'Sorting   : D:\RAM\RAMLST by Name (Ascending)' "$dir/out.txt" ||
    fail "the RAM-disk listing was not sorted: $(cat "$dir/out.txt")"
# A thousands comma is part of the size: the sorted listing keeps the value.
cmp -s "$dir/d/lists/big" <(twodrive_entry SMALL.ZIP 3 01-01-20 'Twenty twenty'
    twodrive_entry HUGE.ZIP 1048576 02-29-88 'Comma size') ||
    fail "BIG: $(cat -A "$dir/d/lists/big")"
# By date: 1983 before 2024, the deleted and the off-line entry last; heading and trailer
# stay in place.
cmp -s "$dir/d/lists/mixed" <(printf 'Mixed listing heading\r\n'
    twodrive_entry alpha.zip 5 07-04-83 'Eighties, lower case'
    printf ' | secondary one\r\n | secondary two\r\n'
    twodrive_entry ZETA.ZIP 1234 01-15-24 'Twenty-first century'
    twodrive_entry GONE.TXT 12 'DELETED ' 'Deleted one'
    twodrive_entry Mid.Arc 77 OFF-LINE 'Off line one'
    printf 'Trailer\r\n') || fail "MIXED: $(cat -A "$dir/d/lists/mixed")"
cmp -s "$dir/d/ram/ramlst" <(twodrive_entry XX.ZIP 2 01-01-02 'first'
    twodrive_entry YY.ZIP 1 01-01-01 'second') || fail "the RAM-disk copy was not sorted"
cmp -s "$dir/d/Bak/RAMLST.BAK" "$E2E_WORK/ramlst.before" || fail "no backup of the RAM-disk copy"
[ "$(cat "$dir/d/orig/ramlst")" = $'ram listing\r' ] || fail "the original of the RAM disk changed"
[ "$(cat "$dir/d/lists/text")" = $'Only text here\r\nand here\r' ] || fail "text-only listing changed"
for g in MIXEDG EMPTYG TEXTG BIGG CTWOG; do [ -f "$dir/d/lists/$g" ] || fail "no $g"; done
[ -f "$dir/d/ram/RAMLSTG" ] || fail "no colorized RAM-disk copy"
[ ! -e "$dir/d/lists/UPLOADSG" ] || fail "the upload listing was colorized"
[ ! -e "$dir/d/Bak/PRIV.BAK" ] || fail "the private upload listing was backed up"
# The older defaults file grows to 477 bytes and keeps its first 267.
[ "$(stat -c %s "$dir/c/TOLVANE/TLVFILER.DEF")" = 477 ] || fail "TLVFILER.DEF not upgraded"
cmp -s <(head -c 267 "$dir/c/TOLVANE/TLVFILER.DEF") "$E2E_WORK/def.before" ||
    fail "TLVFILER.DEF lost its settings"
# The files list: conferences 0 and 2, the listings as sorted, the work list anew.
cat "$dir/d/lists/mixed" "$dir/d/lists/Empty" "$dir/d/lists/text" "$dir/d/lists/big" \
    "$dir/d/ram/ramlst" "$dir/d/lists/uploads" "$dir/d/lists/ctwo" >"$E2E_WORK/files.expected"
cmp -s "$dir/c/TOLVANE/TLVFILES.LST" "$E2E_WORK/files.expected" || fail "TLVFILES.LST"
expected=$'D:\\LISTS\\MIXED *nb* 2\r\nD:\\LISTS\\EMPTY *nb* 1\r\nD:\\LISTS\\TEXT *nb* 3\r\n'
expected+=$'D:\\LISTS\\BIG *nb* 4\r\nD:\\RAM\\RAMLST *nb* 1\r\nD:\\LISTS\\UPLOADS *nb* 1\r\n'
expected+=$'D:\\LISTS\\CTWO *nb* 1\r\n'
cmp -s "$dir/c/TOLVANE/changed.lst" <(printf '%s' "$expected") ||
    fail "changed.lst: $(cat -A "$dir/c/TOLVANE/changed.lst")"

# A backup directory that does not exist: nobody can answer the question, the run stops
# before any listing is touched, and the exit code says it failed.
dir=$(fresh nobak twodrive_board)
rmdir "$dir/d/Bak"
cp "$dir/d/lists/big" "$E2E_WORK/big.before"
status=$(run "$dir" '/COLO;SORT')
[ "$status" = 1 ] || fail "missing backup directory: exit status $status"
grep -qF 'ERROR IN PATH: D:\BAK\' "$dir/out.txt" || fail "no path error: $(cat "$dir/out.txt")"
cmp -s "$dir/d/lists/big" "$E2E_WORK/big.before" || fail "a listing was sorted without backup"
[ ! -e "$dir/d/BAK" ] || fail "the backup directory was made unasked"

# Two listings named BIG in different directories: the second is left out rather than
# overwrite the first one's backup, and the exit code tells.
dir=$(fresh samename twodrive_board)
mkdir -p "$dir/d/c2"
batch_dirrec 'D:\C2\BIG' 'D:\FILES\TWO\' 'Conf two' 1 >"$dir/c/TOLVANE/DIR2.LST"
twodrive_entry OTHER.ZIP 10 06-01-95 'other conference' >"$dir/d/c2/big"
cp "$dir/d/lists/big" "$E2E_WORK/big.before"
status=$(run "$dir" '/COLO;SORT')
[ "$status" = 1 ] || fail "same backup name: exit status $status"
grep -qxF 'Not sorted: D:\BAK\BIG.BAK is another listing'"'"'s backup' "$dir/out.txt" ||
    fail "no line for the left-out listing: $(cat "$dir/out.txt")"
cmp -s "$dir/d/Bak/BIG.BAK" "$E2E_WORK/big.before" || fail "BIG.BAK is not D:\LISTS\BIG's backup"
if grep -qF 'D:\C2\BIG' "$dir/c/TOLVANE/changed.lst"; then fail "the left-out listing was queued"; fi

# /RETRY:2 /SCAN: d:\files\two and D:\FILES\TWO\ are one directory, scanned once, so its
# files are no duplicates of themselves.
dir=$(fresh scan twodrive_board)
status=$(run "$dir" /RETRY:2 /SCAN)
[ "$status" = 0 ] || fail "/SCAN exit status $status"
report="$dir/c/TOLVANE/ANALYSIS.RPT"
text=$(cat "$report")
dirs=$'\r\nDisk directories scanned\r\n========================\r\n'
dirs+=$'D:\\UP\\\r\nD:\\FILES\\ONE\\\r\nd:\\files\\two\\\r\n\r\nDIR files scanned\r\n'
[[ "$text" == *"$dirs"* ]] || fail "directories scanned: $(cat -A "$report")"
dupes=$'Duplicate Files found in Disk subdirectories\r\n'
dupes+=$'--------------------------------------------\r\n\r\n\r\nFiles found on Disk'
[[ "$text" == *"$dupes"* ]] || fail "duplicates on disk: $(cat -A "$report")"
[ "$(grep -c '^EXTRA.TXT ' "$report")" = 1 ] || fail "EXTRA.TXT reported more than once"
if grep -qF 'HUGE.ZIP' <<<"${text%%Duplicate Files found in Disk*}"; then
    fail "HUGE.ZIP is on disk but reported missing"
fi
grep -qF 'SMALL.ZIP           3  01-01-20  Main Board     DIR: 4' "$report" ||
    fail "SMALL.ZIP is missing from disk"
[ ! -e "$dir/c/TOLVANE/TLVPATHS.LST" ] || fail "the path list was left behind"

# More files than `maxscanfiles` allows: the scan is given up, and the exit code says so.
dir=$(fresh full twodrive_board)
batch_word 3 | dd of="$dir/c/TOLVANE/TLVFILER.DEF" bs=1 seek=141 conv=notrunc status=none
status=$(run "$dir" /SCAN)
[ "$status" = 1 ] || fail "full scan store: exit status $status"
grep -qF 'Error: reached maximum number of records' "$dir/out.txt" || fail "no store-full message"
echo PASS
