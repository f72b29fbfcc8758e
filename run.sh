#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program: no tests or
# benchmarks), lays out a working directory and starts Veltra in it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD="${VELTRA_BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "${VELTRA_JOBS:-$(nproc)}" --target veltra
WORKDIR="${VELTRA_WORKDIR:-$PWD/work}"
./scripts/layout.sh "$WORKDIR"
PROGRAM="$PWD/$BUILD/bin/veltra"
# The toolkit wants a private runtime directory; a session without one (a
# plain ssh or container shell) gets a fresh one for this run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/veltra-runtime.XXXXXX")"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
cd "$WORKDIR"
"$PROGRAM" "$@"
