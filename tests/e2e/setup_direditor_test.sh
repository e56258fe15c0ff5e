#!/usr/bin/env bash
# The DIR.LST editor from the DIR prompt (F2) on the demo board: a DIR added after the
# last one and saved is in DIR.LST and can be opened from the prompt at once.
set -euo pipefail
source "$E2E_DIR/harness.sh"
h_demoboard
dirlst="$host/DIR.LST"
[ "$(stat -c %s "$dirlst")" = 384 ] || h_fail "the demo board's DIR.LST is not 4 records"
head -c 384 "$dirlst" >"$E2E_WORK/old.lst"
printf 'Filename       Size      Date    Description of File Contents\r\n' >"$host/DIRS/NEWDIR"

h_start "$host" "TLVDRIVE_C=$board" -- "$TLVFILER"
h_wait "Main Menu"
h_keys A
h_wait "Main Board Directories"
h_keys Enter
h_wait "Available DIR numbers are 0 for PRIVATE and 1 through 5"
h_keys F2
h_wait "View/Edit DIR.LST File"
h_shows "Hard Disk Subdirectory        Sort" || h_fail "not on the subdirectory page"
# To the last record, a new one after it: listing, subdirectory (its backslash comes by
# itself), sort order 1.
h_keys C-PgDn M-i
h_wait "  5)"
h_text 'c:\tolvane\dirs\newdir'
h_keys Enter
h_text 'c:\files\new'
h_keys Enter
h_text 1
h_keys Escape
h_wait "Exit DIR.LST Editor"
h_keys Enter
h_waitgone "View/Edit DIR.LST File"
h_wait "Available DIR numbers are 0 for PRIVATE and 1 through 6"

expected="$E2E_WORK/new.lst"
{
    cat "$E2E_WORK/old.lst"
    printf '%-30s%-30s%-35s\001' 'C:\TOLVANE\DIRS\NEWDIR' 'C:\FILES\NEW\' ''
} >"$expected"
cmp "$dirlst" "$expected" || h_fail "DIR.LST: $(fold -w96 "$dirlst" | cat -v)"

h_text 5
h_keys Enter
h_wait "Selected DIR Text File: C:\\TOLVANE\\DIRS\\NEWDIR"
h_shows "Attached Subdirectory : C:\\FILES\\NEW\\" || h_fail "the new DIR's subdirectory"
h_keys Escape
h_waitgone "Selected DIR Text File:"
h_keys Escape
h_wait "Main Board Directories"
h_keys Escape
h_wait "Main Menu"
h_keys Escape
h_waitexit 20 >/dev/null
echo "setup DIR.LST editor ok"
