#!/usr/bin/env bash
# Installs what is missing, builds, lays out a working directory and starts Veltra.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh
WORKDIR="${VELTRA_WORKDIR:-$PWD/work}"
./scripts/layout.sh "$WORKDIR"
cd "$WORKDIR"
exec "$OLDPWD/build/bin/veltra" "$@"
