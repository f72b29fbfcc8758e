#!/usr/bin/env bash
# Configures and builds into build/ (RelWithDebInfo); extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${VELTRA_BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
