# Shared by the edit_*_test.sh scripts: a fresh demo board in $E2E_WORK/board, TLVFiler
# started on it at the Edit DIR Files menu, screen rows by number, DIR 1 of the main
# board opened, and the way back out to the shell. Source it after harness.sh.

h_demoboard

row() { h_screen | sed -n "$(($1 + 1))p"; }
rowshows() { row "$1" | grep -qF -- "$2"; }
rowhas() { rowshows "$1" "$2" || h_fail "row $1 lacks: $2"; }
rowwait() { h_until 20 rowshows "$1" "$2" || h_fail "row $1 never showed: $2"; }
# Row $1 carries the mark letter $2 in column 1 and shows $3.
marked() { row "$1" | grep -q "^║$2 .*$3"; }

e_start() {
    h_start "$board/TOLVANE" "TLVDRIVE_C=$board" "$@" -- "$TLVFILER"
    h_wait "Main Menu"
    h_keys A
    h_wait "Main Board Directories"
}

# From the DIR prompt of the main board: DIR $1, neither disk files nor the existence check;
# the editor opens on line 1 of $2.
e_opendir() {
    h_text "$1"
    h_keys Enter
    h_wait "Include files found on DISK"
    h_text N
    h_keys Enter
    h_wait "Verify file existence"
    h_text N
    h_keys Enter
    h_wait "Edit DIR File"
    rowwait 1 "$(printf 'Line %5u of %5u' 1 "$2")"
}

e_opendir1() { e_opendir 1 17; }

# In DIR 1 just opened: LIST77B.ZIP (line 6) gets a new name, date and description, the
# fields reached with Enter (Cnf, Dir, File Name, Date, Description); the cursor ends on
# the next line.
e_editlist77b() {
    for _ in 1 2 3 4 5; do h_keys Down; done
    rowwait 1 "Line     6 of    17"
    h_keys Enter Enter
    h_text LIST78.ZIP
    h_keys Enter
    h_text 01-02-93
    h_keys Enter
    h_text "Viewer, new version"
    h_keys Enter
    rowwait 10 "   0   1 LIST78.ZIP    01-02-93  Viewer, new version"
}

# The three answers of the "Process DIR Files" screen (perform, duplicate check, colorize).
e_process() {
    h_wait "Perform operation (Move/Rename/Delete) on marked files ?"
    h_text "$1"
    h_keys Enter
    h_wait "Check for duplicate files in each text DIR listing processed ?"
    h_text "$2"
    h_keys Enter
    h_wait "Colorize each text DIR listing processed ?"
    h_text "$3"
    h_keys Enter
}

# From the Edit DIR Files menu: out of the program.
e_quit() {
    h_wait "Main Board Directories"
    h_keys Escape
    h_wait "Main Menu"
    h_keys Escape
    h_waitexit 20 >/dev/null
}
