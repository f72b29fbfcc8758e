#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, build-fuzz/, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 600), one
# after another, then prints executions, coverage and crashes per target.
#
#   ./fuzz.sh [SECONDS] [TARGET...]      e.g. ./fuzz.sh 20   or   ./fuzz.sh 600 rtf
#
# Targets: numtext (StrToFloat against an exact reading, FloatToStr round
# trip), tablefile (table file reader and save), scenario (scenario file
# parser), rtf (the report's RTF writer read back through its reader),
# calcfile (the calculation file and session reader, what it takes written
# and read back).
# The committed seeds are in fuzz/corpus/TARGET; the corpus grown by the runs
# and any crash inputs go to fuzz/corpus-run/ (not committed). A crash input
# is replayed with: build-fuzz/bin/fuzz_TARGET fuzz/corpus-run/crashes/FILE
set -euo pipefail
cd "$(dirname "$0")"
SECONDS_PER_TARGET="${1:-600}"
shift || true
TARGETS=("$@")
((${#TARGETS[@]})) || TARGETS=(numtext tablefile scenario rtf calcfile)
JOBS="${VELTRA_JOBS:-2}"
BUILD=build-fuzz

# Set-up: clang, its fuzzer and sanitizer runtimes, GMP for the exact reading.
./scripts/setup.sh clang-14 libclang-rt-14-dev libgmp-dev

FLAGS="-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVELTRA_FUZZ=ON -DVELTRA_GUI=OFF \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target $(printf 'fuzz_%s ' "${TARGETS[@]}")

RUN=fuzz/corpus-run
mkdir -p "$RUN/crashes"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
summary=()
failed=0
for t in "${TARGETS[@]}"; do
    mkdir -p "$RUN/$t"
    log="$RUN/$t.log"
    echo "== fuzz_$t for ${SECONDS_PER_TARGET}s"
    before=$(find "$RUN/crashes" -name "$t-*" | wc -l)
    rc=0
    "$BUILD/bin/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -max_len=4096 -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$RUN/crashes/$t-" \
        "$RUN/$t" "fuzz/corpus/$t" > "$log" 2>&1 || rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    cov=$(grep -a -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -a -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    corpus=$(find "$RUN/$t" -type f | wc -l)
    crashes=$(( $(find "$RUN/crashes" -name "$t-*" | wc -l) - before ))
    if ((rc != 0)); then
        failed=1
        crashes=$((crashes > 0 ? crashes : 1))
        grep -a -A30 -E 'ERROR|^[A-Za-z].*(differs|read back|not|failed|wrong)' "$log" | head -40 || true
    fi
    summary+=("$(printf '%-10s %8ss %12s %9s %7s %7s %8s %8s' "$t" "$SECONDS_PER_TARGET" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$crashes")")
done

echo
printf '%-10s %9s %12s %9s %7s %7s %8s %8s\n' target time executions exec/s cov ft corpus crashes
for line in "${summary[@]}"; do echo "$line"; done
exit "$failed"
