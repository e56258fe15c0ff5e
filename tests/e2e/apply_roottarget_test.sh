#!/usr/bin/env bash
# Moves to a DIR on a second drive and to a DIR without a subdirectory. Declining
# "Do you want to continue" abandons the run and puts the file already moved to D:
# back; agreeing moves the files, appends the entries (the new listing without headers)
# and the undo brings everything back.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"
host="$board/TOLVANE"
utils="$host/DIRS/UTILS"
drive_d="$E2E_WORK/d"
rm -rf "$drive_d"
mkdir -p "$drive_d/LISTS" "$drive_d/DF"
printf 'Drive D list\r\n\r\nDFILE.ZIP        1234  01-01-90  A file on D\r\n' >"$drive_d/LISTS/DLIST"
# DIR 5: a listing not there yet and no subdirectory; DIR 6: listing and files on D:.
printf '%-30s%-30s%-35s\001%-30s%-30s%-35s\000' 'C:\TOLVANE\DIRS\NEWONE' '' 'No subdirectory' \
    'D:\LISTS\DLIST' 'D:\DF\' 'On drive D' >>"$host/DIR.LST"
cp "$utils" "$E2E_WORK/UTILS.orig"
cp "$drive_d/LISTS/DLIST" "$E2E_WORK/DLIST.orig"

# LIST77B.ZIP (line 6) to DIR 6, SD310.ZIP (line 9) to DIR 5, then through the first
# screen with Y, N, N.
markandapply() {
    h_keys Enter
    h_wait "Enter Number of Main Board DIR to Edit"
    e_opendir1
    for _ in 1 2 3 4 5; do h_keys Down; done
    h_keys Enter
    h_text 6
    h_keys Enter
    rowwait 10 "   0   6 LIST77B.ZIP"
    h_keys Down Down Down Tab
    h_text 5
    h_keys Enter
    rowwait 13 "   0   5 SD310.ZIP"
    h_keys Escape
    h_wait "Save the changes made"
    h_keys Enter
    e_process Y N N
    h_wait "Do you want to continue ? N"
    h_shows 'moved to the current directory, C:\TOLVANE\.' || h_fail "no warning"
}

h_start "$host" "TLVDRIVE_C=$board" "TLVDRIVE_D=$drive_d" -- "$TLVFILER"
h_wait "Main Menu"
h_keys A
h_wait "Main Board Directories"

markandapply
h_keys Enter
# The abandoned run ends as a finished one does: its messages stay until a key.
h_wait "Abandoned : put back 2 listings and 1 file as they were"
h_wait "press any key to continue"
h_shows 'Move Back : C:\FILES\UTILS\List77b.zip from D:\DF\LIST77B.ZIP' ||
    h_fail "no move back"
h_keys Space
rowwait 7 "Enter Number of Main Board DIR to Edit ? 1"
[ -f "$board/FILES/UTILS/List77b.zip" ] || h_fail "the file moved to D: did not come back as it was"
[ ! -e "$drive_d/DF/LIST77B.ZIP" ] || h_fail "the file is still on D:"
[ -f "$board/FILES/UTILS/SD310.ZIP" ] || h_fail "SD310.ZIP left its directory"
cmp -s "$utils" "$E2E_WORK/UTILS.orig" || h_fail "DIR 1's listing changed"
cmp -s "$drive_d/LISTS/DLIST" "$E2E_WORK/DLIST.orig" || h_fail "D:'s listing changed"
[ ! -e "$host/DIRS/NEWONE" ] || h_fail "the new listing was made"

h_keys Escape
h_wait "Main Board Directories"
markandapply
h_text Y
h_keys Enter
h_wait "Moved Desc: SD310.ZIP    to Area 0, DIR 5"
h_wait "press any key to continue"
h_keys Space
rowwait 7 "Enter Number of Main Board DIR to Edit ? 1"
# No subdirectory: the file goes to the current directory of the current drive. Both
# keep their Linux spelling.
[ -f "$host/SD310.ZIP" ] || h_fail "SD310.ZIP did not move"
[ -f "$drive_d/DF/List77b.zip" ] || h_fail "List77b.zip did not move to D: as it was spelled"
cmp -s "$host/DIRS/NEWONE" <(printf 'SD310.ZIP       18420  03-11-91  %s\r\n' \
    'Sorted directory lister with colours') || h_fail "NEWONE: $(cat -A "$host/DIRS/NEWONE")"
cmp -s "$drive_d/LISTS/DLIST" <(cat "$E2E_WORK/DLIST.orig"
    printf '%s\r\n' 'LIST77B.ZIP     52731  12-05-89  LIST text file viewer 7.7b, search and hex' \
        '                                 | Scrolls both ways, wraps long lines,' \
        '                                 | prints and pipes.') ||
    h_fail "DLIST: $(cat -A "$drive_d/LISTS/DLIST")"
# The full path of the file without subdirectory, the spelling of each file, what each
# was when the run left it, and the listing the run made.
bak() { h_bakmark "$host/BACKUP/$1.BAK"; }
printf '%s\r\n' "C:\\TOLVANE\\DIRS\\UTILS $(bak UTILS)1" \
    "== C:\\FILES\\UTILS\\List77b.zip to D:\\DF\\LIST77B.ZIP $(h_stamp "$drive_d/DF/List77b.zip")" \
    "D:\\LISTS\\DLIST $(bak DLIST)0" \
    "== C:\\FILES\\UTILS\\SD310.ZIP to C:\\TOLVANE\\SD310.ZIP $(h_stamp "$host/SD310.ZIP")" \
    "=n C:\\TOLVANE\\DIRS\\NEWONE $(h_stamp "$host/DIRS/NEWONE")" >"$E2E_WORK/changed.expected"
cmp -s "$host/changed.lst" "$E2E_WORK/changed.expected" ||
    h_fail "work list: $(cat -A "$host/changed.lst")"

h_keys Escape
h_wait "Undo last change"
h_keys D
h_wait "Do you want to UNDO the last changes made"
h_text Y
h_keys Enter
h_wait "Move Back : C:\\FILES\\UTILS\\List77b.zip from D:\\DF\\LIST77B.ZIP"
h_wait "press any key to continue"
h_keys Space
h_wait "Undo last change"
[ -f "$board/FILES/UTILS/SD310.ZIP" ] && [ ! -e "$host/SD310.ZIP" ] ||
    h_fail "SD310.ZIP is not back"
[ -f "$board/FILES/UTILS/List77b.zip" ] && [ ! -e "$drive_d/DF/List77b.zip" ] ||
    h_fail "List77b.zip is not back as it was spelled"
[ ! -e "$host/DIRS/NEWONE" ] || h_fail "the listing the run made is still there"
cmp -s "$utils" "$E2E_WORK/UTILS.orig" || h_fail "DIR 1's listing is not back"
cmp -s "$drive_d/LISTS/DLIST" "$E2E_WORK/DLIST.orig" || h_fail "D:'s listing is not back"

e_quit
echo "moves to D: and to a DIR without subdirectory ok"
