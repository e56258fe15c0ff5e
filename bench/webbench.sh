#!/usr/bin/env bash
# Times the web files list on the large board of bench/mkboard.cpp (about a million entry
# lines): writing TLVFILES.HTM against writing TLVFILES.LST, each alone through the
# program's own writers (bench/webbench.cpp), the whole /LIST run that writes both, and
# the page in headless chromium (its load, and a filter from the address).
#
#   bench/webbench.sh [build folder] [work folder]
#
# The build folder defaults to build/ (configured Release when it has no build files);
# the work folder, where the board is generated once and kept for later runs, to
# /tmp/tlvwebbench. BENCH_RUNS (default 5) sets how many times each side runs.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "${1:-$top/build}" && cd "${1:-$top/build}" && pwd)"
work="${2:-/tmp/tlvwebbench}"
runs="${BENCH_RUNS:-5}"
chromium="${CHROMIUM:-$(command -v chromium || true)}"

source "$top/bench/tlvbuild.sh"
tlvbuild "$build" tlvfiler
tlvlibs "$build"
mkdir -p "$work"
c++ -O2 -std=c++20 -I"$top/src" -o "$work/webbench" "$top/bench/webbench.cpp" "${tlvarchives[@]}"

board="$work/board"
host="$board/TOLVANE"
if [ ! -f "$host/tolvane.dat" ]; then
  c++ -O2 -std=c++20 -o "$work/mkboard" "$top/bench/mkboard.cpp"
  "$work/mkboard" "$board" 1
fi
cat "$board"/LST/* >/dev/null  # a warm cache for every side

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "each writer alone, medians of $runs runs (seconds):"
(cd "$host" && TLVDRIVE_C="$board" "$work/webbench" "$runs")

times=()
for _ in $(seq 1 "$runs"); do
  start=$(now)
  (cd "$host" && TLVDRIVE_C="$board" "$build/tlvfiler" /LIST >"$work/list.log")
  times+=("$(since "$start")")
done
echo "/LIST writing both, median of $runs: $(median "${times[@]}") s"
echo "sizes: TLVFILES.LST $(stat -c %s "$host/TLVFILES.LST"), TLVFILES.HTM $(stat -c %s "$host/TLVFILES.HTM") bytes"

[ -n "$chromium" ] || { echo "no chromium: the page is not opened"; exit 0; }
# The page in a frame of a probe page, which reads the frame's own timing: from the start
# of its navigation to its load event, then a filter from the address (the page's own
# handler, run at once) with the layout it brings.
cat >"$host/PROBE.HTM" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>probe</title></head><body>
<pre id="result">not loaded</pre>
<iframe id="page" src="TLVFILES.HTM" width="1280" height="2000"></iframe>
<script>
document.getElementById("page").addEventListener("load", function () {
  var w = this.contentWindow, d = w.document;
  var loaded = w.performance.now();
  d.body.offsetHeight;
  var laidout = w.performance.now();
  var start = w.performance.now();
  w.history.replaceState(null, "", "#q=f000012");
  w.dispatchEvent(new w.HashChangeEvent("hashchange"));
  d.body.offsetHeight;
  var filtered = w.performance.now() - start;
  var shown = d.querySelectorAll("pre > .e:not([hidden])").length;
  document.getElementById("result").textContent = "load " + Math.round(loaded) +
    " ms, laid out " + Math.round(laidout) + " ms; #q=f000012 " + Math.round(filtered) +
    " ms, " + shown + " entries shown";
});
</script></body></html>
HTML
browse() {
  local profile args
  profile=$(mktemp -d "$work/profile.XXXXXX")
  args=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --user-data-dir="$profile")
  [ "$(id -u)" -eq 0 ] && args+=(--no-sandbox)
  "$chromium" "${args[@]}" "$@" 2>/dev/null
  rm -rf "$profile"
}
for _ in $(seq 1 3); do
  browse --allow-file-access-from-files --dump-dom "file://$host/PROBE.HTM" |
    sed -n 's/.*<pre id="result">\(.*\)<\/pre>.*/\1/p'
done
start=$(now)
browse --hide-scrollbars --window-size=1280,2000 --screenshot="$work/page.png" "file://$host/TLVFILES.HTM" >/dev/null
echo "chromium --screenshot of the page, start to end: $(since "$start") s"
