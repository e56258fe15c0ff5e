#!/usr/bin/env bash
# Keys that tmux sends arrive in the program as the BIOS codes the kit expects.
set -euo pipefail
source "$E2E_DIR/harness.sh"

h_start "$H_WORK" LANG=C.UTF-8 LC_ALL=C.UTF-8 -- "$PROBE"
h_wait "Keys: 0"

count=0
# Sends one key (a tmux key name, or -l and literal text) and checks the code it gave.
expect_key() {
    local want="$1"
    shift
    h_keys "$@"
    count=$((count + 1))
    h_until 20 h_shows "Keys: $(printf '%-4d' "$count") Last: $want" ||
        h_fail "key '$*' did not arrive as $want"
}

while read -r code key; do
    expect_key "$code" "$key"
done <<'KEYS'
3B00 F1
3C00 F2
3F00 F5
4400 F10
5E00 C-F1
4800 Up
5000 Down
4B00 Left
4D00 Right
4700 Home
4F00 End
4900 PPage
5100 NPage
5300 DC
7300 C-Left
7400 C-Right
7700 C-Home
7500 C-End
8400 C-PPage
7600 C-NPage
1E00 M-a
2C00 M-z
1300 M-r
1C0D Enter
0F09 Tab
0E08 BSpace
011B Escape
2E03 C-c
1E61 a
2C5A Z
0F00 BTab
KEYS

# The sequences of the other terminals, sent as raw bytes: tmux would translate its key
# names into its own. Each line: the code, the terminal, the bytes in hex.
while read -r code _ bytes; do
    # shellcheck disable=SC2086
    expect_key "$code" -H $bytes
done <<'RAW'
3B00 linux    1b 5b 5b 41
3F00 linux    1b 5b 5b 45
4000 linux    1b 5b 31 37 7e
4700 linux    1b 5b 31 7e
4F00 linux    1b 5b 34 7e
4700 rxvt     1b 5b 37 7e
4F00 rxvt     1b 5b 38 7e
8400 rxvt     1b 5b 35 5e
7600 rxvt     1b 5b 36 5e
7500 rxvt     1b 5b 38 5e
7700 rxvt     1b 5b 37 5e
7300 rxvt     1b 4f 64
7400 rxvt     1b 4f 63
3B00 rxvt     1b 5b 31 31 7e
4400 vt220    1b 5b 32 31 7e
5300 vt220    1b 5b 33 7e
4800 xterm    1b 4f 41
4700 xterm    1b 4f 48
4F00 xterm    1b 4f 46
5E00 xterm    1b 5b 31 3b 35 50
1300 meta     f2
RAW

expect_key 0082 -l "é"
h_shows "Insert off" || h_fail "insert is on before Ins was pressed"
expect_key 5200 IC
h_wait "Insert on"
expect_key 5200 IC
h_wait "Insert off"
h_keys q
[ "$(h_waitexit)" = 0 ] || h_fail "the probe did not end with status 0"
