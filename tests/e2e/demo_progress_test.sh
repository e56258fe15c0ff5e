#!/usr/bin/env bash
# tools/demo shows the build's progress before it starts the program: a first build takes
# minutes, and a blank terminal all that time looks hung. The build tools are stand-ins
# here, so that the test builds nothing.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

top=$(mktemp -d /tmp/tlvdemoXXXXX)
trap 'rm -rf "$top"' EXIT
mkdir -p "$top/tools" "$top/bin" "$top/build/tools/mkdemo"
cp "$E2E_DIR/../../tools/demo" "$top/tools/demo"
printf '#!/bin/sh\nexit 0\n' >"$top/tools/install-deps"
cat >"$top/bin/cmake" <<'STUB'
#!/bin/sh
case "$1" in
--build) echo "[1/2] Building CXX object src/frame/main.cpp.o"
         echo "[2/2] Linking CXX executable tlvfiler" ;;
*) echo "-- Configuring done" ;;
esac
STUB
printf '#!/bin/sh\necho "the program ran"\n' >"$top/build/tlvfiler"
printf '#!/bin/sh\nmkdir -p "$1/TOLVANE"\n' >"$top/build/tools/mkdemo/mkdemo"
chmod +x "$top/tools/demo" "$top/tools/install-deps" "$top/bin/cmake" "$top/build/tlvfiler" \
    "$top/build/tools/mkdemo/mkdemo"

out=$(PATH="$top/bin:$PATH" "$top/tools/demo" 2>&1) || fail "tools/demo failed: $out"
grep -qF "[1/2] Building CXX object" <<<"$out" || fail "no build progress shown: $out"
grep -qF "[2/2] Linking" <<<"$out" || fail "the build's end is not shown: $out"
[ "$(tail -n 1 <<<"$out")" = "the program ran" ] || fail "the program did not run last: $out"
echo "demo progress: ok"
