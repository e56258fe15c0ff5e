#!/usr/bin/env bash
# An external viewer gets the terminal in cooked mode on the normal screen, its words and
# the file as arguments without a shell, and the program's screen comes back after it.
set -euo pipefail
source "$E2E_DIR/harness.sh"

viewer="$H_WORK/bin/showfile"
mkdir -p "$H_WORK/bin"
cat >"$viewer" <<VIEWER
#!/bin/sh
{ echo \$#; for a in "\$@"; do echo "\$a"; done; } >"$H_WORK/viewer.args"
stty -a >"$H_WORK/viewer.stty"
echo "VIEWER RUNNING"
read line
exit 4
VIEWER
chmod +x "$viewer"

h_start "$H_WORK" LANG=C.UTF-8 LC_ALL=C.UTF-8 "PATH=$H_WORK/bin:$PATH" PROBE_VIEWER=SHOWFILE \
    'PROBE_FILE=/srv/bbs/dir 1/$(x).TXT' -- "$PROBE"
h_wait "Keys: 0"
h_text v
h_wait "VIEWER RUNNING"
[ "$(h_alternate)" = 0 ] || h_fail "the viewer runs on the alternate screen"
h_notshows "TLVFiler console probe" || h_fail "the probe's screen is under the viewer"
grep -qw icanon "$H_WORK/viewer.stty" || h_fail "the viewer got a raw terminal"
printf '3\n-a\n-b\n/srv/bbs/dir 1/$(x).TXT\n' | diff - "$H_WORK/viewer.args" ||
    h_fail "the viewer's arguments"
h_keys Enter
h_wait "Viewer: 4"
[ "$(h_alternate)" = 1 ] || h_fail "the alternate screen is not back after the viewer"
diff <(sed -n 1,17p "$E2E_DIR/console_frames.expected") <(h_screen | sed -n 1,17p) ||
    h_fail "the screen is not drawn again after the viewer"
grep -qw -- "-icanon" <<<"$(stty -a -F "$(h_tty)")" || h_fail "raw mode is not back"
h_keys F1
h_wait "Last: 3B00"
h_keys q
[ "$(h_waitexit)" = 0 ] || h_fail "the probe did not end with status 0"
