# Shared helpers for the end-to-end tests: a program in a tmux pane of 80 x 25.
# Source this file from a *_test.sh; every server gets a socket of its own, so tests
# run in parallel, and it is killed when the test's shell exits.
#
#   h_start DIR [VAR=value ...] -- PROGRAM [ARG ...]
#         start PROGRAM in an 80 x 25 pane with DIR as working directory and the given
#         environment variables (TERM defaults to tmux-256color, or $H_TERM); the
#         pane stays open after the program ends, so that its last screen, the
#         terminal's modes and the exit status can still be read
#   h_keys KEY ...        send keys by tmux name (Enter, Escape, F1, Up, C-Left, M-a, ...)
#   h_text TEXT           type TEXT literally
#   h_wait TEXT [SECS]    wait until TEXT is on the screen (default 20 s); fails the test
#                         with the screen shown when it does not come
#   h_waitgone TEXT [SECS] wait until TEXT is no longer on the screen
#   h_screen              the screen as text (25 lines, trailing blanks cut)
#   h_screenattrs         the screen with its attributes as escape sequences (capture -e)
#   h_alternate           1 while the program uses the alternate screen, else 0
#   h_pid                 the process id of the program in the pane
#   h_tty                 the pane's terminal device
#   h_waitexit [SECS]     wait for the program to end; prints its exit status, or
#                         "signal N" when a signal ended it
#   h_sttyafter           the terminal's modes (stty -a) once the program had ended
#   h_sgrrow ROW          the colours of each cell of a screen row (see below)
#   h_resize COLS ROWS    change the pane's size
#   h_fail MESSAGE        print MESSAGE and the screen, and fail the test
#   h_stop                kill the tmux server (done automatically at exit)

: "${TMUX_PROGRAM:=tmux}"
H_SOCKET="tlv-e2e-$$-${RANDOM}"
H_TARGET="main:0.0"
H_WORK="${E2E_WORK:-$(mktemp -d)}"
mkdir -p "$H_WORK"

h_tmux() { "$TMUX_PROGRAM" -L "$H_SOCKET" -f "$H_WORK/tmux.conf" "$@"; }

# The server is killed and the program's end awaited: a program still ending (closing its
# directory watches can take the kernel a few milliseconds) holds the board's lock, and a
# test that starts the next run at once would meet it.
h_stop() {
    local pid=""
    [ -s "$H_WORK/program.pid" ] && pid="$(cat "$H_WORK/program.pid")"
    h_tmux kill-server >/dev/null 2>&1 || true
    [ -z "$pid" ] || h_until 5 h_over "$pid" || true
}
h_over() { [ ! -e "/proc/$1" ] || grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
trap h_stop EXIT

h_fail() {
    echo "FAIL: $*" >&2
    echo "---- screen ----" >&2
    h_screen >&2 || true
    echo "----------------" >&2
    exit 1
}

# A fresh demo board in $E2E_WORK/board: sets board, and host to its host directory.
h_demoboard() {
    board="$E2E_WORK/board"
    rm -rf "$board"
    "$BUILD_DIR/tools/mkdemo/mkdemo" "$board" >/dev/null
    host="$board/TOLVANE"
}

h_start() {
    local dir="$1"
    shift
    # The variables go through env(1): tmux does not override some (PATH) with -e.
    local envargs=("TERM=${H_TERM:-tmux-256color}")
    while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
        envargs+=("$1")
        shift
    done
    [ "$1" = "--" ] && shift
    cat >"$H_WORK/tmux.conf" <<'CONF'
set -g remain-on-exit on
set -g status off
set -g default-size 80x25
set -g escape-time 0
set -g history-limit 0
CONF
    # tmux can lose a dead pane's status and its last output, so a shell notes them and
    # keeps the pane alive: the inner shell writes its process id and becomes the
    # program, the outer one notes the terminal's modes once the program has ended,
    # then how it ended, and waits to be killed with the server.
    rm -f "$H_WORK/program.pid" "$H_WORK/program.status" "$H_WORK/program.stty"
    # Each server gets a socket of its own: a new session on the socket of a server just
    # killed can reach that server while it is still going away, and die with it.
    H_STARTS=$((${H_STARTS:-0} + 1))
    H_SOCKET="tlv-e2e-$$-${RANDOM}-$H_STARTS"
    local program wrapper
    printf -v program '%q ' env "${envargs[@]}" "$@"
    printf -v wrapper 'sh -c %q; s=$?; stty -a >%q 2>&1; echo $s >%q; exec sleep 86400' \
        "echo \$\$ >$(printf %q "$H_WORK/program.pid"); exec $program" \
        "$H_WORK/program.stty" "$H_WORK/program.status"
    h_tmux new-session -d -s main -x 80 -y 25 -c "$dir" "$wrapper" ||
        h_fail "tmux did not start"
}

h_keys() { h_tmux send-keys -t "$H_TARGET" "$@"; }

h_text() { h_tmux send-keys -t "$H_TARGET" -l "$1"; }

h_screen() { h_tmux capture-pane -p -t "$H_TARGET"; }

h_screenattrs() { h_tmux capture-pane -p -e -t "$H_TARGET"; }

h_format() { h_tmux display-message -p -t "$H_TARGET" "$1"; }

h_alternate() { h_format '#{alternate_on}'; }

h_pidknown() { [ -s "$H_WORK/program.pid" ]; }
h_pid() {
    h_until 20 h_pidknown || h_fail "the program did not start"
    cat "$H_WORK/program.pid"
}

h_tty() { h_format '#{pane_tty}'; }

h_resize() { h_tmux resize-window -t main -x "$1" -y "$2"; }

# Polls until the condition command succeeds or the time is up (tenths of a second).
h_until() {
    local tenths=$(($1 * 10))
    shift
    while [ "$tenths" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tenths=$((tenths - 1))
    done
    return 1
}

h_shows() { h_screen | grep -qF -- "$1"; }
h_notshows() { ! h_shows "$1"; }

h_wait() {
    h_until "${2:-20}" h_shows "$1" || h_fail "\"$1\" did not appear"
}

h_waitgone() {
    h_until "${2:-20}" h_notshows "$1" || h_fail "\"$1\" did not go away"
}

h_sttyafter() { cat "$H_WORK/program.stty"; }

h_ended() { [ -s "$H_WORK/program.status" ]; }

h_waitexit() {
    h_until "${1:-20}" h_ended || h_fail "the program did not end"
    local status
    status="$(cat "$H_WORK/program.status")"
    if [ "$status" -gt 128 ]; then
        echo "signal $((status - 128))"
    else
        echo "$status"
    fi
}

# The colours of every cell of screen row ROW (0-24), one line per column: "FG BG" as
# SGR numbers (30-37 or 90-97 and 40-47; 39 and 49 for the terminal's defaults). The
# capture only sends changes, so the rows above are followed as well.
h_sgrrow() {
    local LC_ALL=C
    local lines line codes part c fg=39 bg=49 i col row
    mapfile -t lines < <(h_screenattrs)
    for ((row = 0; row <= $1; row++)); do
        line="${lines[row]}"
        i=0
        col=0
        while [ "$i" -lt "${#line}" ]; do
            c="${line:i:1}"
            if [ "$c" = $'\e' ] && [ "${line:i+1:1}" = "[" ]; then
                codes="${line:i+2}"
                codes="${codes%%m*}"
                i=$((i + 3 + ${#codes}))
                IFS=';' read -ra parts <<<"${codes:-0}"
                for part in "${parts[@]}"; do
                    case "$part" in
                    0 | "") fg=39 bg=49 ;;
                    3[0-7] | 9[0-7] | 39) fg="$part" ;;
                    4[0-7] | 49) bg="$part" ;;
                    esac
                done
                continue
            fi
            i=$((i + 1))
            # UTF-8 continuation bytes belong to the character before them.
            [[ "$c" == [$'\x80'-$'\xbf'] ]] && continue
            [ "$row" -eq "$1" ] && [ "$col" -lt 80 ] && echo "$fg $bg"
            col=$((col + 1))
        done
    done
}

# What the records of the work list note of a file: its size, DOS date and DOS time
# ("%lu %04X %04X"), from the local time of its modification.
h_stamp() {
    local y m d H M S
    read -r y m d H M S < <(date -r "$1" '+%Y %-m %-d %-H %-M %-S')
    printf '%u %04X %04X' "$(stat -c %s "$1")" $((((y - 1980) << 9) | (m << 5) | d)) \
        $(((H << 11) | (M << 5) | (S / 2)))
}

# What the work list notes of a listing's backup: its size and the FNV-1a hash of its
# bytes ("%lu %016X").
h_fingerprint() {
    local hash=$((0xCBF29CE484222325)) byte
    for byte in $(od -An -v -tu1 "$1"); do hash=$(((hash ^ byte) * 0x100000001B3)); done
    printf '%u %016X' "$(stat -c %s "$1")" "$hash"
}

# The marker of a listing record whose backup is the file $1.
h_bakmark() { printf '*bk %s* ' "$(h_fingerprint "$1")"; }
