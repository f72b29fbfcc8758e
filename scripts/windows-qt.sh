#!/usr/bin/env bash
# Cross-builds Qt 6 for Windows x86-64 from Debian's own qt6-base source
# package, with the host tools of qt6-base-dev-tools, into a cache folder
# outside the tree (reused when present). Prints the installed prefix.
#   --cached       only says whether it is there: prints the prefix and
#                  succeeds when it is, fails without building when not
#   VELTRA_CACHE   cache root (default ~/.cache/veltra)
set -euo pipefail
cd "$(dirname "$0")/.."
QT_VERSION=6.4.2
CACHE="${VELTRA_CACHE:-$HOME/.cache/veltra}"

CACHED_ONLY=false
[ "${1:-}" = --cached ] && CACHED_ONLY=true
$CACHED_ONLY || ./scripts/windows-tools.sh

# Only what the program needs: Core, Gui, Widgets, Print Support, Network for
# its local socket only (no TLS, proxies or Kerberos), the windows and
# offscreen platform plugins and the Windows style; bundled third-party code.
OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=ON -DFEATURE_localserver=ON -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_libproxy=OFF -DFEATURE_gssapi=OFF -DFEATURE_schannel=OFF -DFEATURE_dtls=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_vulkan=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_printsupport=ON -DFEATURE_opengl=OFF -DINPUT_opengl=no
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
)
KEY=$(printf '%s\n' "$QT_VERSION" "${OPTIONS[@]}" "$(cat cmake/mingw-w64.cmake)" | sha256sum | cut -c1-12)
PREFIX="$CACHE/qt-win-$QT_VERSION-$KEY"
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi
$CACHED_ONLY && exit 1

WORK="$CACHE/qt-win-src-$QT_VERSION"
mkdir -p "$WORK"
if [ ! -d "$WORK/qt6-base" ]; then
  # The deb-src twin of the system's own Debian entry.
  if ! grep -rqs '^Types: *deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    sed -n '1,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' \
      > /etc/apt/sources.list.d/veltra-deb-src.sources
    apt-get update -qq
  fi
  command -v dpkg-source >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq dpkg-dev
  (cd "$WORK" && rm -rf src && mkdir src && cd src && apt-get source -qq qt6-base >/dev/null \
     && mv qt6-base-*/ ../qt6-base)
fi
BUILD="$WORK/build-$KEY"
# Qt's installed toolchain file loads this one again: keep a copy beside it.
TOOLCHAIN="$CACHE/mingw-w64-$KEY.cmake"
cp cmake/mingw-w64.cmake "$TOOLCHAIN"
cmake -S "$WORK/qt6-base" -B "$BUILD" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" "${OPTIONS[@]}" >"$WORK/configure-$KEY.log" 2>&1 \
  || { tail -40 "$WORK/configure-$KEY.log" >&2; exit 1; }
nice cmake --build "$BUILD" --parallel "${VELTRA_JOBS:-$(nproc)}" >"$WORK/build-$KEY.log" 2>&1 \
  || { tail -40 "$WORK/build-$KEY.log" >&2; exit 1; }
cmake --install "$BUILD" >/dev/null
touch "$PREFIX/.complete"
echo "$PREFIX"
