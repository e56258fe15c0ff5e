#!/usr/bin/env bash
# The terminal comes back in cooked mode and on the normal screen however the program
# ends or stops; a terminal smaller than 80 x 25 shows a notice until it is large enough.
set -euo pipefail
source "$E2E_DIR/harness.sh"

expect_restored() {
    [ "$(h_alternate)" = 0 ] || h_fail "$1: still on the alternate screen"
    local modes
    modes="$(h_sttyafter)"
    for mode in icanon echo isig icrnl opost; do
        grep -qw -- "$mode" <<<"$modes" || h_fail "$1: $mode is not back ($modes)"
    done
    h_notshows "TLVFiler console probe" || h_fail "$1: the probe's screen is still shown"
}

start_probe() {
    h_start "$H_WORK" LANG=C.UTF-8 LC_ALL=C.UTF-8 -- "$PROBE"
    h_wait "Keys: 0"
    [ "$(h_alternate)" = 1 ] || h_fail "the probe does not use the alternate screen"
    grep -qw -- "-icanon" <<<"$(stty -a -F "$(h_tty)")" || h_fail "the probe's terminal is not raw"
}

# The normal end, with the last words shown on the normal screen.
start_probe
h_keys q
[ "$(h_waitexit)" = 0 ] || h_fail "normal end: exit status"
expect_restored "normal end"
h_shows "console probe: done" || h_fail "the text for after the end is not shown"
h_stop

for signal in TERM HUP INT SEGV ABRT BUS FPE ILL; do
    start_probe
    number="$(kill -l "$signal")"
    kill -s "$signal" "$(h_pid)"
    ended="$(h_waitexit)"
    [ "$ended" = "signal $number" ] || h_fail "SIG$signal: the probe ended with '$ended'"
    expect_restored "SIG$signal"
    h_stop
done

# Stopped from outside: the terminal is handed back, and taken again on continuing.
start_probe
kill -s TSTP "$(h_pid)"
cooked() { [ "$(h_alternate)" = 0 ] && grep -qw icanon <<<"$(stty -a -F "$(h_tty)")"; }
h_until 20 cooked || h_fail "SIGTSTP: the terminal is not handed back"
kill -s CONT "$(h_pid)"
raw() { [ "$(h_alternate)" = 1 ] && grep -qw -- "-icanon" <<<"$(stty -a -F "$(h_tty)")"; }
h_until 20 raw || h_fail "SIGCONT: the terminal is not taken back"
h_wait "TLVFiler console probe"
h_keys F2
h_wait "Last: 3C00"
h_keys q
[ "$(h_waitexit)" = 0 ] || h_fail "SIGCONT: the probe did not end normally"
h_stop

# Stopped where it cannot see it (SIGSTOP) while a shell takes the terminal back to cooked
# mode and writes on it: continuing takes raw mode again and draws the whole screen.
start_probe
kill -s STOP "$(h_pid)"
stty -F "$(h_tty)" sane
printf '\033[H\033[2Jshell prompt$ ' >"$(h_tty)"
h_wait "shell prompt"
kill -s CONT "$(h_pid)"
h_until 20 raw || h_fail "SIGCONT after SIGSTOP: the terminal is not raw again"
h_wait "TLVFiler console probe"
h_notshows "shell prompt" || h_fail "SIGCONT after SIGSTOP: the screen is not drawn again"
h_keys F3
h_wait "Last: 3D00"
h_keys q
[ "$(h_waitexit)" = 0 ] || h_fail "SIGCONT after SIGSTOP: the probe did not end normally"
h_stop

# Too small a terminal: a notice instead of the screen, and the screen again when it grows.
start_probe
h_resize 60 20
h_wait "Please make this terminal at least 80 x 25 (it is 60 x 20)"
h_notshows "TLVFiler console probe" || h_fail "the screen is drawn in a small terminal"
h_resize 80 25
h_wait "TLVFiler console probe"
h_keys F1
h_wait "Last: 3B00"
diff <(sed -n 1,17p "$E2E_DIR/console_frames.expected") <(h_screen | sed -n 1,17p) ||
    h_fail "the screen is not whole again after the resize"
h_keys q
h_waitexit >/dev/null
