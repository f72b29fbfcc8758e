#!/usr/bin/env bash
# Installs the Debian packages of the Windows cross build, when missing:
# the mingw-w64 compiler (posix threads), Wine with Xvfb, NSIS, Ninja, the
# compiler cache.
set -euo pipefail
cd "$(dirname "$0")/.."
exec ./scripts/setup.sh g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine nsis xvfb ninja-build ccache \
  qt6-base-dev-tools
