#!/usr/bin/env bash
# Builds the benchmarks (build-bench/, -DVELTRA_BENCH=ON), runs them in a fresh
# working directory and prints one table: name, time per call, target, ok/over.
#
#   ./bench.sh                 everything
#   ./bench.sh --no-startup    only the handler benchmarks
#   ./bench.sh --windows       only the start-up, of the Windows build under Wine
#   STARTUP_RUNS=21 ./bench.sh runs of each start-up program per platform
#
# The start-up rows compare the program with a bare Qt window of the same
# shape, offscreen and under an Xvfb of its own (installed when missing), on
# the fonts an ordinary desktop has (installed when missing: a desktop with
# hundreds of faces makes the toolkit's font look-ups cost what they cost a
# user), and are ok within 1.1 times the floor's first paint, processor time
# and peak RSS (1.2 under Wine). With --windows
# both are cross-built against Qt for Windows into build-win/ (Qt is built
# first when it is not cached, as ./package-windows.sh does) and started
# under Wine, on the windows platform on an Xvfb (the offscreen platform of
# Qt for Windows never paints); a start under Wine includes Wine's own start
# of a process, which both programs pay.
#
# Not part of ./test.sh: the figures depend on the machine and its load, so a
# row marked "over" is a finding to look into, not a failed build. The script
# fails only when something cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$PWD"
BUILD="$ROOT/build-bench"
STARTUP=1
WINDOWS=0
[ "${1:-}" = "--no-startup" ] && STARTUP=0
[ "${1:-}" = "--windows" ] && WINDOWS=1
RUNS="${STARTUP_RUNS:-21}"
JOBS="${VELTRA_JOBS:-2}"
# How the start-up programs are started: directly, or under Wine.
LOADER=()
EXE=""

# The start-up comparison also runs under Xvfb (a real X server without a
# screen), so it needs the server besides the build packages.
DESKTOP_FONTS=(fonts-noto-core fonts-liberation2 fonts-urw-base35)
if ((WINDOWS)); then
    ./scripts/windows-tools.sh >/dev/null
    ./scripts/setup.sh xvfb "${DESKTOP_FONTS[@]}"
    QT=$(./scripts/windows-qt.sh | tail -1)
    BUILD="$ROOT/build-win"
    LAUNCHER=()
    command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    "$QT/bin/qt-cmake" -S . -B "$BUILD" -G Ninja "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DVELTRA_GTEST_SOURCE=/usr/src/googletest -DVELTRA_BENCH=ON >/dev/null
    cmake --build "$BUILD" -j "$JOBS" --target startup_bench floor_bench
    source scripts/windows-wine.sh
    LOADER=("$WINE_LOADER")
    EXE=.exe
else
    if ((STARTUP)); then ./scripts/setup.sh xvfb "${DESKTOP_FONTS[@]}"; else ./scripts/setup.sh; fi
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_BENCH=ON >/dev/null
    cmake --build "$BUILD" -j "$JOBS" --target veltra_bench startup_bench floor_bench report_bench
fi

# A desktop session's runtime folder is in memory (/run/user/ID); the
# program keeps its one-program-per-folder lock there.
if [ -z "${XDG_RUNTIME_DIR:-}" ] && [ -d /dev/shm ]; then
    BENCH_RUNTIME="$(mktemp -d /dev/shm/veltra-bench-runtime.XXXXXX)"
    chmod 700 "$BENCH_RUNTIME"
    export XDG_RUNTIME_DIR="$BENCH_RUNTIME"
fi

WORK="$BUILD/work"
rm -rf "$WORK"
mkdir -p "$WORK"
cp -r data/. "$WORK"/
TABLE="$BUILD/bench-table.tsv"
: > "$TABLE"

if ((!WINDOWS)); then
    echo "== handlers, numeric text, table files"
    (cd "$WORK" && "$BUILD/bin/veltra_bench" --table="$TABLE" --benchmark_color=false)

    echo "== a calculation report built and written as PDF"
    (cd "$WORK" && "$BUILD/bin/report_bench" --table="$TABLE" --benchmark_color=false)
fi

median() { sort -n | awk '{v[NR]=$1} END {if (NR==0) print 0; else if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

# Runs the real program and the floor alternately, RUNS times each, on one
# platform, and appends the medians to the table.
startup_round() {
    local platform="$1" real="" floor="" out label="$1"
    [ "$WINDOWS" = 0 ] || label="$1 under Wine"
    : > "$BUILD/startup-real.txt"
    : > "$BUILD/startup-floor.txt"
    # Under Wine one start of each is not counted: Wine maps the libraries once.
    if [ "$WINDOWS" = 1 ]; then
        for prog in startup floor; do
            (cd "$WORK" && QT_QPA_PLATFORM="$platform" timeout 60 "${LOADER[@]}" \
                "$BUILD/bin/${prog}_bench$EXE" </dev/null >/dev/null 2>&1 || true)
        done
    fi
    for ((i = 0; i < RUNS; ++i)); do
        for prog in startup floor; do
            # Wine ends a process in the background: the next start waits
            # for that unless given a moment.
            if [ "$WINDOWS" = 1 ]; then sleep 2; fi
            out=$(cd "$WORK" && QT_QPA_PLATFORM="$platform" VELTRA_LAUNCH_NS=$(date +%s%N) \
                  timeout 60 "${LOADER[@]}" "$BUILD/bin/${prog}_bench$EXE" </dev/null 2>/dev/null || true)
            if [ -z "$out" ]; then
                echo "   $prog on $platform: no first paint" >&2
                continue
            fi
            if [ "$prog" = startup ]; then echo "$out" >> "$BUILD/startup-real.txt"; else echo "$out" >> "$BUILD/startup-floor.txt"; fi
        done
    done
    local rt ft rr fr rc fc limit=1.1
    [ "$WINDOWS" = 0 ] || limit=1.2
    rt=$(field startup_ms < "$BUILD/startup-real.txt" | median)
    ft=$(field startup_ms < "$BUILD/startup-floor.txt" | median)
    rr=$(field rss_kb < "$BUILD/startup-real.txt" | median)
    fr=$(field rss_kb < "$BUILD/startup-floor.txt" | median)
    rc=$(field cpu_ms < "$BUILD/startup-real.txt" | median)
    fc=$(field cpu_ms < "$BUILD/startup-floor.txt" | median)
    awk -v p="$label" -v rt="$rt" -v ft="$ft" -v rr="$rr" -v fr="$fr" -v rc="$rc" -v fc="$fc" -v l="$limit" 'BEGIN {
        qt = (ft > 0) ? rt / ft : 0; qr = (fr > 0) ? rr / fr : 0; qc = (fc > 0) ? rc / fc : 0
        printf "   %s: start-up median %s ms (floor %s ms), ratio %.2f %s\n", p, rt, ft, qt, (qt > 0 && qt <= l) ? "ok" : "over"
        printf "   %s: processor time median %s ms (floor %s ms), ratio %.2f %s\n", p, rc, fc, qc, (qc > 0 && qc <= l) ? "ok" : "over"
        printf "   %s: peak RSS median %s kB (floor %s kB), ratio %.2f %s\n", p, rr, fr, qr, (qr > 0 && qr <= l) ? "ok" : "over"
    }'
    awk -v p="$label" -v rt="$rt" -v ft="$ft" -v rr="$rr" -v fr="$fr" -v rc="$rc" -v fc="$fc" -v l="$limit" 'BEGIN {
        ts = l * ft; tr = l * fr; tc = l * fc
        printf "start-up to first paint, %s (floor %.1f ms)\t%.1f\tms\t%.1f\t%s\n", p, ft, rt, ts, (rt > 0 && rt <= ts) ? "ok" : "over"
        printf "processor time to first paint, %s (floor %.1f ms)\t%.1f\tms\t%.1f\t%s\n", p, fc, rc, tc, (rc > 0 && rc <= tc) ? "ok" : "over"
        printf "peak RSS at first paint, %s (floor %d kB)\t%d\tkB\t%d\t%s\n", p, fr, rr, tr, (rr > 0 && rr <= tr) ? "ok" : "over"
    }' >> "$TABLE"
}

if ((STARTUP)); then
    echo "== start-up: the program against the floor, $RUNS runs each, alternating"
    echo "   fontconfig sees $(fc-list 2>/dev/null | wc -l) faces"
    # The offscreen platform of Qt for Windows never paints a window.
    [ "$WINDOWS" = 1 ] || startup_round offscreen
    # The window system's platform: xcb on Linux, windows under Wine.
    NATIVE=xcb
    ((WINDOWS)) && NATIVE=windows
    # Its own Xvfb on the first free display from 90 on; stopped at exit.
    DISPLAY_NO="${BENCH_DISPLAY:-90}"
    while [ -e "/tmp/.X11-unix/X$DISPLAY_NO" ] || [ -e "/tmp/.X$DISPLAY_NO-lock" ]; do DISPLAY_NO=$((DISPLAY_NO + 1)); done
    Xvfb ":$DISPLAY_NO" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill "$XVFB_PID" 2>/dev/null || true; [ "$WINDOWS" = 0 ] || wine_stop' EXIT
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$DISPLAY_NO" ] && break; sleep 0.1; done
    if [ ! -e "/tmp/.X11-unix/X$DISPLAY_NO" ]; then
        echo "Xvfb did not start on :$DISPLAY_NO" >&2
        exit 1
    fi
    # Wine takes its screen when its server starts.
    if [ "$WINDOWS" = 1 ]; then
        DISPLAY=":$DISPLAY_NO" wine_start "$BUILD/bench-wine"
        wine_use_qt "$QT"
    fi
    DISPLAY=":$DISPLAY_NO" startup_round "$NATIVE"
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    trap - EXIT
    [ "$WINDOWS" = 0 ] || wine_stop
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
[ -z "${BENCH_RUNTIME:-}" ] || rm -rf "$BENCH_RUNTIME"
