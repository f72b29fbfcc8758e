#!/usr/bin/env bash
# Cross-builds libxlsxwriter for Windows x86-64 from Debian's own source
# package (a static library with its bundled minizip and MD5, on the zlib of
# libz-mingw-w64-dev) into a cache folder outside the tree, reused when
# present. Prints the installed prefix (include/, lib/libxlsxwriter.a).
#   --cached       only says whether it is there
#   VELTRA_CACHE   cache root (default ~/.cache/veltra)
set -euo pipefail
cd "$(dirname "$0")/.."
CACHE="${VELTRA_CACHE:-$HOME/.cache/veltra}"

CACHED_ONLY=false
[ "${1:-}" = --cached ] && CACHED_ONLY=true
$CACHED_ONLY || { ./scripts/windows-tools.sh >/dev/null && ./scripts/setup.sh libz-mingw-w64-dev >/dev/null; }

OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF
  -DUSE_OPENSSL_MD5=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
  -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
  -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
)
KEY=$(printf '%s\n' "${OPTIONS[@]}" "$(cat cmake/mingw-w64.cmake)" | sha256sum | cut -c1-12)
PREFIX_GLOB=("$CACHE"/xlsxwriter-win-*-"$KEY")
if [ -f "${PREFIX_GLOB[0]}/.complete" ]; then
  echo "${PREFIX_GLOB[0]}"
  exit 0
fi
$CACHED_ONLY && exit 1

WORK="$CACHE/xlsxwriter-win-src"
mkdir -p "$WORK"
SRC=$(ls -d "$WORK"/libxlsxwriter-*/ 2>/dev/null | head -1 || true)
if [ -z "$SRC" ]; then
  # The deb-src twin of the system's own Debian entry.
  if ! grep -rqs '^Types: *deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    sed -n '1,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' \
      > /etc/apt/sources.list.d/veltra-deb-src.sources
    apt-get update -qq
  fi
  command -v dpkg-source >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq dpkg-dev
  (cd "$WORK" && apt-get source -qq libxlsxwriter >/dev/null 2>&1)
  SRC=$(ls -d "$WORK"/libxlsxwriter-*/ | head -1)
fi
VERSION=$(basename "$SRC" | sed 's/^libxlsxwriter-//')
PREFIX="$CACHE/xlsxwriter-win-$VERSION-$KEY"
BUILD="$WORK/build-$KEY"
cmake -S "$SRC" -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" "${OPTIONS[@]}" >"$WORK/configure-$KEY.log" 2>&1 \
  || { tail -40 "$WORK/configure-$KEY.log" >&2; exit 1; }
nice cmake --build "$BUILD" --parallel "${VELTRA_JOBS:-$(nproc)}" >"$WORK/build-$KEY.log" 2>&1 \
  || { tail -40 "$WORK/build-$KEY.log" >&2; exit 1; }
cmake --install "$BUILD" >/dev/null
touch "$PREFIX/.complete"
echo "$PREFIX"
