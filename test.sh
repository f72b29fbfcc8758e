#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite (unit tests,
# scenario files in model and GUI mode, offscreen).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh
./scripts/layout.sh "$PWD/work"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "${VELTRA_JOBS:-$(nproc)}" "$@"
