#!/usr/bin/env bash
# Runs every fuzz target of a TLV_FUZZ build for a bounded time, all at once, each from a
# copy of its seed corpus. Fails when any target reports a crash, a leak, a hang (an input
# running over 10 s), a sanitizer finding or did not finish; the inputs that did are kept
# in the log folder. Prints the executions per target.
#   tests/fuzz/run.sh BUILD_DIR [SECONDS]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?build folder of a TLV_FUZZ build}" && pwd)"
seconds="${2:-30}"
logs="$build/fuzz-logs"
rm -rf "$logs"
mkdir -p "$logs"

targets=()
for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && targets+=("$(basename "$exe")")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets in $build/fuzz" >&2; exit 1; }

# The largest input of a target: 64 KB, and more where a reader's limits lie further out
# (a DIR.LST of up to 20,000 records, beyond the 682 that 64 KB hold).
maxlen() {
    case "$1" in
    fuzz_dirlst) echo $((96 * 20000)) ;;
    *) echo 65536 ;;
    esac
}

for name in "${targets[@]}"; do
    seeds="$here/corpus/${name#fuzz_}"
    mkdir -p "$logs/$name/corpus"
    [ -d "$seeds" ] && cp "$seeds"/* "$logs/$name/corpus/" 2>/dev/null
    (
        cd "$logs/$name" &&
            ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                timeout -k 10 $((seconds + 120)) "$build/fuzz/$name" -max_total_time="$seconds" \
                -timeout=10 -rss_limit_mb=2048 -max_len="$(maxlen "$name")" -print_final_stats=1 \
                corpus >log 2>&1
        echo $? >rc
    ) &
done
wait

failed=0
for name in "${targets[@]}"; do
    rc=$(cat "$logs/$name/rc" 2>/dev/null || echo missing)
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name/log")
    printf 'fuzz: %-14s %10s executions, exit %s\n' "$name" "${execs:-?}" "$rc"
    if [ "$rc" != 0 ]; then
        failed=1
        grep -E 'ERROR|SUMMARY|Test unit written' "$logs/$name/log" | head -5 >&2
    fi
done
[ "$failed" = 0 ] || { echo "fuzz: failures above; logs and inputs in $logs" >&2; exit 1; }
echo "fuzz: ${#targets[@]} targets clean for ${seconds} s each"
