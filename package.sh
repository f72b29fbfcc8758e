#!/usr/bin/env bash
# Installs what is missing, builds the program in build-package/ and makes the
# Debian package build-package/veltra_<version>_amd64.deb. Install it with
#   apt install ./build-package/veltra_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh dpkg-dev file
BUILD=build-package
# Only the program is built: installing does not wait for the tests.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$BUILD" --target veltra -j "${VELTRA_JOBS:-$(nproc)}"
rm -f "$BUILD"/veltra_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
ls "$BUILD"/veltra_*_amd64.deb
