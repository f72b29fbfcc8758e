# Sourced by the Windows scripts: a Wine prefix for the cross-built programs
# and a wineserver kept warm while they run (a cold start costs seconds per
# process). The server and the first process are started with their standard
# streams detached: the helpers Wine spawns would otherwise hold the pipes of
# whatever runs the tests, and that would never see their end.
#   wine_start PREFIX   makes the prefix when missing, starts the server
#   wine_use_qt QT      lets the programs find the Qt for Windows in QT (its
#                       libraries and plugins); after wine_start
#   wine_stop           stops the server
#   winpath PATH        a Linux path as the programs under Wine name it
MINGW_CXX=x86_64-w64-mingw32-g++-posix
WINE_LOADER=/usr/lib/wine/wine64

wine_start() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # The compiler's runtime libraries (libstdc++, libgcc, winpthread).
  local dirs=() f
  for f in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    dirs+=("$(dirname "$($MINGW_CXX -print-file-name=$f)")")
  done
  WINEPATH="$(printf '%s;' "${dirs[@]}" | sed 's|/|\\|g; s|^|Z:|; s|;\\|;Z:\\|g')"
  export WINEPATH
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1 || true  # one may run already
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$WINE_LOADER" wineboot -i </dev/null >/dev/null 2>&1 || true
  fi
  "$WINE_LOADER" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
}

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

wine_use_qt() {
  WINEPATH="$(winpath "$1/bin");$WINEPATH"
  QT_PLUGIN_PATH=$(winpath "$1/plugins")
  export WINEPATH QT_PLUGIN_PATH
}
