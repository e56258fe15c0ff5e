#!/usr/bin/env bash
# What runs that died left behind: a start removes the hidden replacement files of dead
# runs in the board's folders (host, backup, listing and download directories) and the
# swap files in the host directory; a hang-up while a listing is open removes the swap
# files before the run ends.
set -euo pipefail
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/edit_board.sh"

sh -c 'exit 0' &
dead=$!
wait "$dead"
leftover=".tlvnew.$dead.AbC123"
folders=(TOLVANE TOLVANE/BACKUP TOLVANE/DIRS FILES/UTILS FILES/COMM)
for folder in "${folders[@]}"; do head -c 262144 /dev/zero >"$board/$folder/$leftover"; done
: >"$board/TOLVANE/virtdisk.\$\$\$"
: >"$board/TOLVANE/virtdlte.\$\$\$"

# A store so small that the listing goes to the swap file as it is loaded.
e_start TLVMEM=18
for folder in "${folders[@]}"; do
    [ ! -e "$board/$folder/$leftover" ] || h_fail "$folder/$leftover is still there"
done
for swap in 'virtdisk.$$$' 'virtdlte.$$$'; do
    [ ! -e "$board/TOLVANE/$swap" ] || h_fail "a dead run's $swap is still there"
done

h_keys Enter
h_wait "Enter Number of Main Board DIR to Edit"
e_opendir1
[ -e "$board/TOLVANE/virtdisk.\$\$\$" ] || h_fail "the open listing has no swap file"
kill -s HUP "$(h_pid)"
ended="$(h_waitexit)"
[ "$ended" = "signal $(kill -l HUP)" ] || h_fail "SIGHUP: the run ended with '$ended'"
for swap in 'virtdisk.$$$' 'virtdlte.$$$'; do
    [ ! -e "$board/TOLVANE/$swap" ] || h_fail "$swap is left after the hang-up"
done
h_stop
