#!/usr/bin/env bash
# The probe's frame, colours and code page 437 glyphs as a terminal shows them.
set -euo pipefail
source "$E2E_DIR/harness.sh"

h_start "$H_WORK" LANG=C.UTF-8 LC_ALL=C.UTF-8 -- "$PROBE"
h_wait "Keys: 0"
diff -u "$E2E_DIR/console_frames.expected" <(h_screen) || h_fail "the screen differs from the expected text"

# Every foreground on every background: row 3 + bg, the cells " FF " from column 4 + 4 * fg.
pc_to_ansi=(0 4 2 6 1 5 3 7)
for bg in 0 1 2 3 4 5 6 7; do
    mapfile -t cells < <(h_sgrrow $((3 + bg)))
    for fg in $(seq 0 15); do
        if [ "$fg" -lt 8 ]; then want_fg=$((30 + pc_to_ansi[fg])); else want_fg=$((90 + pc_to_ansi[fg - 8])); fi
        want="$want_fg $((40 + pc_to_ansi[bg]))"
        col=$((4 + 4 * fg + 1))
        [ "${cells[col]}" = "$want" ] || h_fail "foreground $fg on background $bg: got '${cells[col]}', want '$want'"
    done
done
h_keys q
[ "$(h_waitexit)" = 0 ] || h_fail "the probe did not end with status 0"

# Without UTF-8 no control byte may reach the terminal: control cells show stand-ins.
h_stop
h_start "$H_WORK" LANG=C LC_ALL=C -- "$PROBE"
h_wait "Keys: 0"
h_screen | sed -n 13p | grep -qF '@@******!*><|!PS_|^v>L-^v^' || h_fail "control glyphs without UTF-8"
h_screen | sed -n 14p | grep -qF 'CueaaaaceeeiiiAAEaAooouuyOUcLYPf' || h_fail "C1 bytes without UTF-8"
h_keys q
h_waitexit >/dev/null
