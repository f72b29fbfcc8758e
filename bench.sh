#!/usr/bin/env bash
# Builds the benchmarks (build-bench/, -DVELTRA_BENCH=ON), runs them in a fresh
# working directory and prints one table: name, time per call, target, ok/over.
#
#   ./bench.sh                 everything
#   ./bench.sh --no-startup    only the handler benchmarks
#   STARTUP_RUNS=15 ./bench.sh runs of each start-up program per platform
#
# The start-up rows compare the program with a bare Qt window of the same
# shape, offscreen and under an Xvfb of its own (installed when missing),
# and are ok within 1.2 times the floor's time and peak RSS.
#
# Not part of ./test.sh: the figures depend on the machine and its load, so a
# row marked "over" is a finding to look into, not a failed build. The script
# fails only when something cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$PWD"
BUILD="$ROOT/build-bench"
STARTUP=1
[ "${1:-}" = "--no-startup" ] && STARTUP=0
RUNS="${STARTUP_RUNS:-15}"
JOBS="${VELTRA_JOBS:-2}"

# The start-up comparison also runs under Xvfb (a real X server without a
# screen), so it needs the server besides the build packages.
if ((STARTUP)); then ./scripts/setup.sh xvfb; else ./scripts/setup.sh; fi
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target veltra_bench startup_bench floor_bench report_bench

WORK="$BUILD/work"
rm -rf "$WORK"
mkdir -p "$WORK"
cp -r data/. "$WORK"/
TABLE="$BUILD/bench-table.tsv"
: > "$TABLE"

echo "== handlers, numeric text, table files"
(cd "$WORK" && "$BUILD/bin/veltra_bench" --table="$TABLE" --benchmark_color=false)

echo "== a calculation report built and written as PDF"
(cd "$WORK" && "$BUILD/bin/report_bench" --table="$TABLE" --benchmark_color=false)

median() { sort -n | awk '{v[NR]=$1} END {if (NR==0) print 0; else if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

# Runs the real program and the floor alternately, RUNS times each, on one
# platform, and appends the medians to the table.
startup_round() {
    local platform="$1" real="" floor="" out
    : > "$BUILD/startup-real.txt"
    : > "$BUILD/startup-floor.txt"
    for ((i = 0; i < RUNS; ++i)); do
        for prog in startup floor; do
            out=$(cd "$WORK" && QT_QPA_PLATFORM="$platform" VELTRA_LAUNCH_NS=$(date +%s%N) \
                  timeout 60 "$BUILD/bin/${prog}_bench" 2>/dev/null || true)
            if [ -z "$out" ]; then
                echo "   $prog on $platform: no first paint" >&2
                continue
            fi
            if [ "$prog" = startup ]; then echo "$out" >> "$BUILD/startup-real.txt"; else echo "$out" >> "$BUILD/startup-floor.txt"; fi
        done
    done
    local rt ft rr fr
    rt=$(field startup_ms < "$BUILD/startup-real.txt" | median)
    ft=$(field startup_ms < "$BUILD/startup-floor.txt" | median)
    rr=$(field rss_kb < "$BUILD/startup-real.txt" | median)
    fr=$(field rss_kb < "$BUILD/startup-floor.txt" | median)
    awk -v p="$platform" -v rt="$rt" -v ft="$ft" -v rr="$rr" -v fr="$fr" 'BEGIN {
        qt = (ft > 0) ? rt / ft : 0; qr = (fr > 0) ? rr / fr : 0
        printf "   %s: start-up median %s ms (floor %s ms), ratio %.2f %s\n", p, rt, ft, qt, (qt > 0 && qt <= 1.2) ? "ok" : "over"
        printf "   %s: peak RSS median %s kB (floor %s kB), ratio %.2f %s\n", p, rr, fr, qr, (qr > 0 && qr <= 1.2) ? "ok" : "over"
    }'
    awk -v p="$platform" -v rt="$rt" -v ft="$ft" -v rr="$rr" -v fr="$fr" 'BEGIN {
        ts = 1.2 * ft; tr = 1.2 * fr
        printf "start-up to first paint, %s (floor %.1f ms)\t%.1f\tms\t%.1f\t%s\n", p, ft, rt, ts, (rt > 0 && rt <= ts) ? "ok" : "over"
        printf "peak RSS at first paint, %s (floor %d kB)\t%d\tkB\t%d\t%s\n", p, fr, rr, tr, (rr > 0 && rr <= tr) ? "ok" : "over"
    }' >> "$TABLE"
}

if ((STARTUP)); then
    echo "== start-up: the program against the floor, $RUNS runs each, alternating"
    startup_round offscreen
    # Its own Xvfb on the first free display from 90 on; stopped at exit.
    DISPLAY_NO="${BENCH_DISPLAY:-90}"
    while [ -e "/tmp/.X11-unix/X$DISPLAY_NO" ] || [ -e "/tmp/.X$DISPLAY_NO-lock" ]; do DISPLAY_NO=$((DISPLAY_NO + 1)); done
    Xvfb ":$DISPLAY_NO" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$DISPLAY_NO" ] && break; sleep 0.1; done
    if [ ! -e "/tmp/.X11-unix/X$DISPLAY_NO" ]; then
        echo "Xvfb did not start on :$DISPLAY_NO" >&2
        exit 1
    fi
    DISPLAY=":$DISPLAY_NO" startup_round xcb
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    trap - EXIT
fi

echo
awk -F'\t' 'BEGIN {
    printf "%-52s %14s %14s  %s\n", "benchmark", "time per call", "target", "verdict"
    printf "%-52s %14s %14s  %s\n", "---------", "-------------", "------", "-------"
} {
    unit = $3; t = $2 + 0; g = $4 + 0
    if ($5 ~ /^skipped/) { printf "%-52s %14s %14s  %s\n", $1, "-", sprintf("%g %s", g, unit), $5; next }
    if (unit == "us") { tv = sprintf("%.3f us", t); gv = sprintf("%g us", g) }
    else if (unit == "ms") { tv = sprintf("%.1f ms", t); gv = sprintf("%.1f ms", g) }
    else { tv = sprintf("%d %s", t, unit); gv = sprintf("%d %s", g, unit) }
    printf "%-52s %14s %14s  %s\n", $1, tv, gv, $5
}' "$TABLE"
