#!/usr/bin/env bash
# Configures and builds into build/ (RelWithDebInfo); extra arguments go to cmake.
# Under CI (CI=true) compiler warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${VELTRA_BUILD_DIR:-build}"
WERROR=OFF
[ "${CI:-}" = true ] && WERROR=ON
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_WERROR="$WERROR" "$@" >/dev/null
cmake --build "$BUILD" -j "${VELTRA_JOBS:-$(nproc)}"
