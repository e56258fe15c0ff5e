#!/usr/bin/env bash
# /COLO;SORT /ADD on the small fixture board, piped as from cron: /ADD (run first) gives
# each listing the new files of its folder, described from their FILE_ID.DIZ, and
# /COLO;SORT sorts them in; the listings are compared byte for byte. Then "Undo last
# change" from the menu puts every listing back as it was before the run.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/fixtures/batch_board.sh"
source "$E2E_DIR/fixtures/batch_run.sh"

dir=$(fresh add)
batch_defaults "$dir/TOLVANE/TLVFILER.DEF" "XX" 'C:\BAK\'
when=202405061200
# New uploads: an archive with a DIZ in DIR 1's folder, one made by arc in the upload
# folder, a file the second conference lists in lower case, one without a DOS name.
(
    cd "$dir/DL/ONE"
    printf '\e[1;33mNEWTOOL 1.0\e[0m - a new tool\r\nline two\r\n\tline three\r\n' >FILE_ID.DIZ
    touch -t "$when" FILE_ID.DIZ
    zip -q -X NEWTOOL.ZIP FILE_ID.DIZ
    rm FILE_ID.DIZ
    cd "$dir/UP"
    printf 'UPNEW - fresh from a caller\r\n' >FILE_ID.DIZ
    arc a UPNEW.ARC FILE_ID.DIZ >/dev/null
    rm FILE_ID.DIZ
    printf 'read me' >"$dir/DL/TWO/README.TXT"
    printf 'long' >"$dir/DL/TWO/Long name.zip"
)
batch_entry readme.txt 7 01-01-95 'Listed in lower case' >>"$dir/LST/SECOND"
for file in "$dir"/DL/*/* "$dir"/UP/*; do touch -t "$when" "$file"; done
for listing in MAIN NOEND SECOND UPLOADS; do cp "$dir/LST/$listing" "$E2E_WORK/$listing.before"; done
size() { stat -c %s "$dir/$1"; }

status=0
(cd "$dir/TOLVANE" && TLVDRIVE_C="$dir" PATH=/NONE "$TLVFILER" '/COLO;SORT' /ADD </dev/null \
    >out.txt 2>&1) || status=$?
out="$dir/TOLVANE/out.txt"
[ "$status" = 0 ] || fail "exit status $status: $(cat "$out")"
added=$(grep '^Added' "$out")
expected='Added    : C:\DL\ONE\NEWTOOL.ZIP to C:\LST\MAIN
Added    : C:\DL\TWO\EXTRA.TXT to C:\LST\NOEND
Added    : C:\DL\TWO\ZULU.ZIP to C:\LST\NOEND
Added    : C:\UP\UPNEW.ARC to C:\LST\UPLOADS
Added 4 new files to 3 DIR files'
[ "$added" = "$expected" ] || fail "added lines: $added"

{
    printf 'Filename       Size      Date    Description of File Contents\r\n'
    batch_entry ALPHA.ZIP 100 05-01-91 'First by name'
    batch_entry GONE.ZIP 50 OFF-LINE 'Sent off-line'
    batch_entry NEWTOOL.ZIP "$(size DL/ONE/NEWTOOL.ZIP)" 05-06-24 'NEWTOOL 1.0 - a new tool'
    printf '%31s| line two\r\n' ''
    printf '%31s|         line three\r\n' ''
    batch_entry ZULU.ZIP 300 03-01-90 'Last by name'
    printf ' | more about zulu\r\n'
} >"$E2E_WORK/MAIN.after"
{
    printf 'NOEND listing\r\nlast line without CR LF\r\n'
    batch_entry EXTRA.TXT 10 05-06-24 ''
    batch_entry ZULU.ZIP 10 05-06-24 ''
} >"$E2E_WORK/NOEND.after"
{
    batch_entry NEWFILE.ZIP 10 06-01-95 'Fresh upload'
    batch_entry UPNEW.ARC "$(size UP/UPNEW.ARC)" 05-06-24 'UPNEW - fresh from a caller'
} >"$E2E_WORK/UPLOADS.after"
{
    batch_entry readme.txt 7 01-01-95 'Listed in lower case'
    batch_entry BRAVO.ZIP 200 01-01-89 'Bravo'
    batch_entry ALPHA.ZIP 100 05-01-91 'Listed twice'
} >"$E2E_WORK/SECOND.after"
for listing in MAIN NOEND SECOND UPLOADS; do
    cmp "$dir/LST/$listing" "$E2E_WORK/$listing.after" ||
        fail "$listing after the run: $(cat -A "$dir/LST/$listing")"
done
grep -qF 'NEWTOOL 1.0 - a new tool' "$dir/LST/MAING" || fail "the colorized copy lacks the new entry"

# One backup per listing, made before /ADD changed it, so the undo of the whole run
# gives every listing back as it was.
start "$dir"
h_wait "Main Menu"
h_keys A
h_wait "Undo last change"
h_keys D
h_wait "Do you want to UNDO the last changes made"
h_keys Y Enter
h_wait "press any key to continue"
h_keys Enter
h_wait "Undo last change"
for listing in MAIN NOEND SECOND UPLOADS; do
    cmp -s "$dir/LST/$listing" "$E2E_WORK/$listing.before" || h_fail "$listing was not put back"
done
h_keys Escape
h_wait "Main Menu"
h_keys Escape
[ "$(exitstatus)" = 0 ] || fail "the menu run failed"
echo "batch /ADD ok"
