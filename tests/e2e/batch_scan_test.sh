#!/usr/bin/env bash
# /SCAN on the small fixture board: in a terminal (the box when no conference is chosen)
# and with standard output in a file (ANALYSIS.RPT byte for byte, plain lines, no escape
# byte, the exit code, also when /RETRY gives up on a listing that cannot be read).
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"

# The fixture board with its download files all dated alike, for a report to compare.
scanboard() {
    batch_board "$1"
    find "$1/DL" -type f -exec touch -d '1995-06-15 12:00' {} +
}

# In a terminal with no conference chosen: the box waits for a key, no report is made.
dir=$(fresh term scanboard)
batch_defaults "$dir/TOLVANE/TLVFILER.DEF" "   " ""
start "$dir" /SCAN
h_wait "Error!  I have no work to do!"
h_shows "list of conferences to scan for duplicate or missing files." || h_fail "box text"
h_keys Space
status=$(exitstatus)
[ "$status" = 0 ] || fail "terminal run exit status $status"
[ ! -e "$dir/TOLVANE/ANALYSIS.RPT" ] || fail "a report without conferences"
[ ! -e "$dir/TOLVANE/TLVPATHS.LST" ] || fail "a path list without conferences"
h_stop

# Without a terminal: the report, byte for byte.
dir=$(fresh pipe scanboard)
batch_defaults "$dir/TOLVANE/TLVFILER.DEF" "XX" ""
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /SCAN </dev/null >out.txt 2>&1) ||
    fail "piped /SCAN failed"
expected="$E2E_WORK/expected.rpt"
{
    printf '%19sTolvane Duplicate/Missing File Analysis\r\n%19s---------------------------------------\r\n' '' ''
    printf '\r\n%30sM123456789012345678901234567890123456789\r\nConferences Included in Scan: XX\r\n' ''
    printf '\r\nDisk directories scanned\r\n========================\r\n'
    printf '%s\r\n' 'C:\UP\' 'C:\DL\ONE\' 'C:\DL\TWO\' ''
    printf 'DIR files scanned\r\n=================\r\n'
    printf '%s\r\n' 'C:\LST\MAIN' 'C:\LST\NOEND' 'C:\LST\UPLOADS' 'C:\LST\SECOND' ''
    printf '\r\n\r\nFiles listed in DIR files but missing from Disk\r\n-----------------------------------------------\r\n'
    printf '%-12s%9d  %s  %-15sDIR: %d\r\n' BRAVO.ZIP 200 01-01-89 Uploads 1 \
        GONE.ZIP 50 OFF-LINE 'Main Board' 1 NEWFILE.ZIP 10 06-01-95 'Main Board' 4
    printf '\r\n\r\nDuplicate Files found in Disk subdirectories\r\n--------------------------------------------\r\n'
    printf '%-12s%9d  %s  %s\r\n' ZULU.ZIP 4 06-15-95 'C:\DL\ONE\' ZULU.ZIP 10 06-15-95 'C:\DL\TWO\'
    printf '\r\n'
    printf '\r\n\r\nFiles found on Disk but missing from DIR files\r\n----------------------------------------------\r\n'
    printf '%-12s%9d  %s  %s\r\n' EXTRA.TXT 10 06-15-95 'C:\DL\TWO\'
    printf '\r\n\r\nDuplicate Files found in DIR files\r\n----------------------------------\r\n'
    printf '%-12s%9d  %s  %-15sDIR: %d\r\n' ALPHA.ZIP 100 05-01-91 'Main Board' 1 \
        ALPHA.ZIP 100 05-01-91 Uploads 1
    printf '\r\n'
} >"$expected"
cmp "$dir/TOLVANE/ANALYSIS.RPT" "$expected" || fail "ANALYSIS.RPT differs"
[ ! -e "$dir/TOLVANE/TLVPATHS.LST" ] || fail "the path list was left behind"
out="$dir/TOLVANE/out.txt"
if grep -q $'\e' "$out"; then fail "escape byte in batch output"; fi
grep -qxF "Scanning for duplicate files found in DIR files..." "$out" || fail "no progress lines"
[ ! -e "$dir/TOLVANE/DUPECONT.RPT" ] || fail "/SCAN alone compared contents"

# /SCAN;SAME: the same ANALYSIS.RPT, then the content pass in plain lines and DUPECONT.RPT.
printf 'zulu' >"$dir/DL/TWO/COPY.ZIP"
copyline=$(printf '%-12s%9d  %s  %s\r' COPY.ZIP 4 06-15-95 'C:\DL\TWO\')
awk -v line="$copyline" '/^EXTRA\.TXT /{print line} {print}' "$expected" >"$E2E_WORK/with-copy.rpt"
touch -d '1995-06-15 12:00' "$dir/DL/TWO/COPY.ZIP"
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" '/scan;same' </dev/null >out.txt 2>&1) ||
    fail "piped /SCAN;SAME failed"
cmp "$dir/TOLVANE/ANALYSIS.RPT" "$E2E_WORK/with-copy.rpt" || fail "ANALYSIS.RPT differs with ;SAME"
grep -qxF "Comparing file contents..." "$out" || fail "no line of the content pass"
grep -qF "Groups of equal files: 1 (2 files, 4 bytes in the extra copies)" "$out" ||
    fail "no summary of the content pass"
if grep -q $'\e' "$out"; then fail "escape byte in batch output"; fi
grep -qF $'C:\\DL\\ONE\\ZULU.ZIP\r' "$dir/TOLVANE/DUPECONT.RPT" || fail "the copies are not in DUPECONT.RPT"
grep -qF $'C:\\DL\\TWO\\COPY.ZIP\r' "$dir/TOLVANE/DUPECONT.RPT" || fail "the copies are not in DUPECONT.RPT"

# /RETRY gives up on a listing that cannot be read: exit code 1, the scan goes on
# without it.
dir=$(fresh retry scanboard)
rm "$dir/LST/SECOND"
mkdir "$dir/LST/SECOND"
set +e
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" /RETRY:1 /SCAN </dev/null >out.txt 2>&1)
status=$?
set -e
[ "$status" = 1 ] || fail "/RETRY:1 /SCAN gave $status"
report="$dir/TOLVANE/ANALYSIS.RPT"
[ -f "$report" ] || fail "no report after the forced abort"
grep -qF 'C:\LST\UPLOADS' "$report" || fail "the listings before it are missing"
grep -qF 'C:\LST\SECOND' "$report" && fail "the unreadable listing is in the report"
grep -qF 'Duplicate Files found in DIR files' "$report" || fail "the scan did not go on"
if grep -q $'\e' "$dir/TOLVANE/out.txt"; then fail "escape byte in batch output"; fi
echo "batch scan ok"
