#!/usr/bin/env bash
# The toolkit-free part of Veltra for Windows, made and tested on Linux:
# cross-builds the libraries below the views, the unit tests that need no Qt
# and the model-mode runner into build-win-core/ with mingw-w64, then runs
# them under Wine: the unit tests, and every scenario file in model mode
# against its expected output (line ends and the Windows form of the working
# folder aside). Installs the Debian packages it needs when missing.
# Extra arguments go to ctest (e.g. -R scenario).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD="${VELTRA_WIN_CORE_DIR:-build-win-core}"

./scripts/windows-tools.sh >/dev/null
dpkg-query -W -f='${Status}' googletest 2>/dev/null | grep -q "install ok installed" \
  || ./scripts/setup.sh googletest >/dev/null

WERROR=OFF
[ "${CI:-}" = true ] && WERROR=ON
# The compiler cache bounds a rebuild (a cold build is about 20 minutes on
# two busy cores, a warm one a few).
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The bill of materials as XLSX: libxlsxwriter cross-built once (seconds).
XLSX=$(./scripts/windows-xlsxwriter.sh | tail -1)
start=$(date +%s)
cmake -S . -B "$BUILD" -G Ninja "${LAUNCHER[@]}" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
  -DVELTRA_XLSXWRITER_INCLUDE="$XLSX/include" \
  -DVELTRA_XLSXWRITER_LIBRARY="$XLSX/lib/libxlsxwriter.a;/usr/x86_64-w64-mingw32/lib/libz.a" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DVELTRA_GUI=OFF \
  -DVELTRA_WERROR="$WERROR" -DCMAKE_EXE_LINKER_FLAGS=-static \
  -DVELTRA_GTEST_SOURCE=/usr/src/googletest \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 >/dev/null
nice cmake --build "$BUILD" --parallel "${VELTRA_JOBS:-$(nproc)}"
echo "windows-core: built in $(($(date +%s) - start)) s"

source scripts/windows-wine.sh
wine_start "$ROOT/$BUILD/wine"
trap wine_stop EXIT
start=$(date +%s)
ctest --test-dir "$BUILD" --output-on-failure --timeout 300 -j "${VELTRA_JOBS:-$(nproc)}" "$@"
echo "windows-core: tests ran in $(($(date +%s) - start)) s"

# Paths as Windows writes them (the comparison above sets the separator
# aside): a calculation file opened from a folder below the working one is
# named with a backslash in the message about it.
FORM="$ROOT/$BUILD/path-form"
rm -rf "$FORM" "$FORM.scn"
cp -r tests/fixtures/calcfiles-bad "$FORM"
printf 'opencalc Form2 bad/version-2.vcalc\n' >"$FORM.scn"
"$WINE_LOADER" "$BUILD/bin/veltra-scenario.exe" --dir "$(winpath "$FORM")" "$(winpath "$FORM.scn")" \
  </dev/null 2>&1 | tr -d '\r' | grep -F '«bad\\version-2.vcalc»' >/dev/null || {
  echo "windows-core: a path in a message is not in the Windows form" >&2
  exit 1
}
echo "windows-core: paths in messages in the Windows form"
