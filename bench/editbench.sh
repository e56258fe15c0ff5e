#!/usr/bin/env bash
# Builds bench/editbench.cpp against the project's libraries and runs it: bytes sent to a
# pseudo-terminal per editor key on a 32,000-line listing, and the load-to-first-page time,
# with the record store in memory and spilling (small TLVMEM).
#
#   bench/editbench.sh [build folder] [work folder] [small TLVMEM in KB]
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build-bench}"
work="${2:-/tmp/tlveditbench}"
small="${3:-512}"

[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] ||
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTLV_TESTS=OFF >/dev/null
cmake --build "$build" --target tlv_maint -j8 >/dev/null
source "$top/bench/tlvlibs.sh"
tlvlibs "$build"
rm -rf "$work"
mkdir -p "$work"
c++ -O2 -std=c++20 -I"$top/src" -o "$work/editbench" "$top/bench/editbench.cpp" "${tlvarchives[@]}"
"$work/editbench" "$work" "$small"
