#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
# (preset "asan", build-asan/) and runs the whole test suite under it. Any
# report fails the run: the sanitizers abort the process on the first error,
# and leaks other than those of the system libraries named in scripts/lsan.supp
# make the process exit with an error. Under CI (CI=true) compiler warnings are
# errors.
#   scripts/asan.sh [CTEST ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS="${VELTRA_JOBS:-$(nproc)}"
WERROR=OFF
[ "${CI:-}" = true ] && WERROR=ON
cmake --preset asan -DVELTRA_WERROR="$WERROR" >/dev/null
cmake --build --preset asan -j "$JOBS"
./scripts/layout.sh "$PWD/work"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:exitcode=99"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=98"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0:exitcode=97"
# The screen-reader test drives the program on a real X server, where the
# system's X keyboard library (libxkbcommon-x11) reads past a reply buffer of
# its own as the program connects: a report in a system library at the
# toolkit's start, before any code of ours runs. It runs in ./test.sh.
ctest --test-dir build-asan --output-on-failure -j "$JOBS" -E '^accessibility\.names$' "$@"
