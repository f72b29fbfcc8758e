#!/usr/bin/env bash
# Makes the Windows installer on Linux, from Debian's packages only:
#  1. Qt for Windows, cross-built once into ~/.cache/veltra (scripts/windows-qt.sh,
#     half an hour on two cores; reused afterwards);
#     libxlsxwriter likewise (scripts/windows-xlsxwriter.sh, seconds);
#  2. the program and the scenario runner cross-built with mingw-w64 into
#     build-win/bin/ (veltra.exe, veltra-scenario.exe);
#  3. the installer build-win/veltra-<version>-win64-setup.exe (NSIS,
#     packaging/windows/veltra.nsi) from the installed tree build-win/stage/.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
BUILD=build-win
QT=$(./scripts/windows-qt.sh | tail -1)
# The bill of materials as XLSX: libxlsxwriter, cross-built once (seconds).
XLSX=$(./scripts/windows-xlsxwriter.sh | tail -1)
VERSION=$(sed -n 's/^project(Veltra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
start=$(date +%s)
"$QT/bin/qt-cmake" -S . -B "$BUILD" -G Ninja "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DVELTRA_GTEST_SOURCE=/usr/src/googletest -DVELTRA_XLSXWRITER_INCLUDE="$XLSX/include" \
  -DVELTRA_XLSXWRITER_LIBRARY="$XLSX/lib/libxlsxwriter.a;/usr/x86_64-w64-mingw32/lib/libz.a" >/dev/null
nice cmake --build "$BUILD" --parallel "${VELTRA_JOBS:-$(nproc)}" --target veltra veltra-scenario
echo "package-windows: program built in $(($(date +%s) - start)) s"

rm -rf "$BUILD/stage"
cmake --install "$BUILD" --prefix "$ROOT/$BUILD/stage" --strip >/dev/null
SETUP="$BUILD/veltra-$VERSION-win64-setup.exe"
rm -f "$SETUP"
makensis -V2 -DVERSION="$VERSION" -DSTAGE="$ROOT/$BUILD/stage" -DOUTFILE="$ROOT/$SETUP" \
  packaging/windows/veltra.nsi
ls -la "$SETUP"
