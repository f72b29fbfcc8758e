#!/usr/bin/env bash
# The whole program on Windows, under Wine on Xvfb, in a fresh Wine prefix
# (build-win/test/): installs build-win/veltra-<version>-win64-setup.exe
# silently (made by ./package-windows.sh when missing), checks the program,
# the Start menu entry, the uninstaller's entry and the help, starts the
# installed veltra.exe and takes a screenshot of its main window
# (build-win/test/main-window.png), opens a calculation file from a folder
# with a Cyrillic name in its window at 96 and 192 dots per inch
# (build-win/test/calc-window-1.png, calc-window-2.png), closes the program
# as Windows does and checks that it kept its session, installs again over
# itself, plays every scenario file in GUI mode through
# build-win/bin/veltra-scenario.exe --gui (offscreen; the report scenarios
# write PDF there), uninstalls, and checks that the user's tables in
# %APPDATA%\Veltra are kept through the upgrade and the uninstall.
#
#   scripts/windows-test.sh            everything
#   scripts/windows-test.sh PATTERN    only the scenarios whose names match the
#                                      extended regular expression (e.g. '^$'
#                                      for none: install, windows, uninstall)
set -euo pipefail
PATTERN="${1:-.}"
cd "$(dirname "$0")/.."
ROOT=$PWD
./scripts/windows-tools.sh >/dev/null
./scripts/setup.sh x11-apps imagemagick xdotool >/dev/null
ls build-win/veltra-*-win64-setup.exe >/dev/null 2>&1 || ./package-windows.sh
SETUP=$(ls build-win/veltra-*-win64-setup.exe | head -1)
QT=$(./scripts/windows-qt.sh | tail -1)
OUT=build-win/test
rm -rf "$OUT"
mkdir -p "$OUT"
t0=$(date +%s)
fail() {
  echo "windows-test: $*" >&2
  exit 1
}

# A screen of its own.
for n in $(seq 91 99); do [ -e /tmp/.X11-unix/X$n ] || break; done
Xvfb ":$n" -screen 0 2200x1400x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$n"
source scripts/windows-wine.sh
# A Russian Windows: Wine takes its locale from the environment of the first
# process of the prefix.
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
cleanup() {
  wine_stop
  kill "$XVFB" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
command -v openbox >/dev/null && { openbox </dev/null >/dev/null 2>&1 & }
wine_start "$ROOT/$OUT/wine"
USERDIR="$WINEPREFIX/drive_c/users/$(id -un)"
echo "windows-test: prefix made in $(($(date +%s) - t0)) s"

# 1. Silent install, per user.
"$WINE_LOADER" "$SETUP" /S </dev/null >/dev/null 2>&1
INSTDIR="$USERDIR/AppData/Local/Programs/Veltra"
[ -f "$INSTDIR/bin/veltra.exe" ] || fail "not installed into $INSTDIR"
[ -f "$INSTDIR/translations/qtbase_ru.qm" ] || fail "no Russian texts of Qt"
[ -f "$INSTDIR/plugins/platforms/qwindows.dll" ] || fail "no windows platform plugin"
[ -f "$INSTDIR/share/veltra/tabl/list.tbf" ] || fail "no data"
LINK="$USERDIR/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Veltra.lnk"
[ -f "$LINK" ] || fail "no Start menu entry"
"$WINE_LOADER" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltra' \
  </dev/null 2>/dev/null | grep -q UninstallString || fail "no entry among the installed programs"
echo "windows-test: installed in $(($(date +%s) - t0)) s"

# The help names the Windows folder of the user's tables.
"$WINE_LOADER" "$INSTDIR/bin/veltra.exe" --help </dev/null 2>/dev/null | tr -d '\r' \
  | grep -qF '%APPDATA%\Veltra' || fail "veltra.exe --help does not name %APPDATA%\\Veltra"

# 2. The installed program, started in its folder as the Start menu does.
APP=
start_veltra() {  # start_veltra TITLE [ARGUMENT]
  local title=$1
  shift
  (cd "$INSTDIR" && exec "$WINE_LOADER" bin/veltra.exe "$@" </dev/null \
    >>"$ROOT/$OUT/veltra.log" 2>&1) &
  APP=$!
  for _ in $(seq 1 120); do
    xdotool search --name "$title" >/dev/null 2>&1 && break
    sleep 0.5
  done
  sleep 3
  xdotool search --name "$title" >/dev/null 2>&1 || fail "no window named $title"
}
stop_veltra() {  # stop_veltra [/f]: without /f as Windows closes a program
  "$WINE_LOADER" taskkill "$@" /im veltra.exe </dev/null >/dev/null 2>&1 || true
  for _ in $(seq 1 60); do
    kill -0 "$APP" 2>/dev/null || break
    sleep 0.5
  done
  kill -0 "$APP" 2>/dev/null && fail "veltra.exe did not end"
  wait "$APP" 2>/dev/null || true
}
start_veltra '^Veltra'
import -window root "$OUT/main-window.png"
[ -f "$USERDIR/AppData/Roaming/Veltra/tabl/list.tbf" ] || fail "the user's tables were not made"
stop_veltra /f
echo "windows-test: the program started, screenshot $OUT/main-window.png ($(($(date +%s) - t0)) s)"

# A calculation file in a folder with a Cyrillic name, opened from the
# command line as Explorer does, at scale 1 and 2; the close keeps the session.
CALCDIR="$USERDIR/Мои расчёты"
mkdir -p "$CALCDIR"
cp tests/fixtures/calcfiles-expected/drum.vcalc "$CALCDIR/барабан.vcalc"
CALCFILE="C:\\users\\$(id -un)\\Мои расчёты\\барабан.vcalc"
SESSION="$USERDIR/AppData/Roaming/Veltra/session.txt"
for scale in 1 2; do
  rm -f "$SESSION"
  # A high-DPI screen as Windows has it: the dots per inch of the desktop,
  # which Qt scales by per monitor.
  "$WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d $((96 * scale)) /f </dev/null >/dev/null 2>&1
  start_veltra 'прочность' "$CALCFILE"
  import -window root "$OUT/calc-window-$scale.png"
  stop_veltra
  grep -q '^window Form2' "$SESSION" 2>/dev/null || fail "the close did not keep the session"
done
echo "windows-test: a calculation file opened, screenshots $OUT/calc-window-1.png and" \
  "calc-window-2.png, the session kept ($(($(date +%s) - t0)) s)"

# An upgrade (the installer run again over the installed program) keeps what
# the user changed in the tables.
USERTABLE="$USERDIR/AppData/Roaming/Veltra/tabl/list.tbf"
printf 'changed by the user\r\n' >>"$USERTABLE"
"$WINE_LOADER" "$SETUP" /S </dev/null >/dev/null 2>&1
[ -f "$INSTDIR/bin/veltra.exe" ] || fail "the upgrade lost the program"
grep -q 'changed by the user' "$USERTABLE" || fail "the upgrade changed the user's tables"
echo "windows-test: installed again over itself, the user's tables kept ($(($(date +%s) - t0)) s)"

# 3. Every scenario in GUI mode, offscreen, against its expected output.
# Wine without the screen: the desktop process the windows above started
# would otherwise keep every run of the runner waiting some twenty seconds.
wine_stop
unset DISPLAY
wine_start "$ROOT/$OUT/wine"
wine_use_qt "$QT"
export VELTRA_REPORT_TIME="2026-01-15 10:30"
passed=0
failed=0
for scn in tests/scenarios/*.scn; do
  name=$(basename "$scn" .scn)
  [[ "$name" =~ $PATTERN ]] || continue
  if cmake -DRUNNER="$ROOT/build-win/bin/veltra-scenario.exe" -DMODE=gui -DEMULATOR="$WINE_LOADER" \
      -DSCENARIO="$ROOT/$scn" -DDATA="$ROOT/data" -DFIXTURES="$ROOT/tests/fixtures" \
      -DWORK="$ROOT/$OUT/work/$name" -P tests/run_scenario.cmake >"$OUT/$name.log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "windows-test: scenario $name failed:" >&2
    tail -20 "$OUT/$name.log" >&2
  fi
done
echo "windows-test: scenarios in GUI mode: $passed passed, $failed failed ($(($(date +%s) - t0)) s)"

# 4. Uninstall: the program goes, the user's tables stay.
"$WINE_LOADER" "$INSTDIR/Uninstall.exe" /S </dev/null >/dev/null 2>&1
for _ in $(seq 1 120); do
  [ -e "$INSTDIR/bin" ] || break
  sleep 0.5
done
[ ! -e "$INSTDIR/bin/veltra.exe" ] || fail "the uninstaller left the program"
[ ! -e "$LINK" ] || fail "the uninstaller left the Start menu entry"
if "$WINE_LOADER" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltra' \
  </dev/null >/dev/null 2>&1; then
  fail "the uninstaller left its entry"
fi
[ -f "$USERDIR/AppData/Roaming/Veltra/tabl/list.tbf" ] || fail "uninstalling removed the user's tables"
echo "windows-test: uninstalled, the user's tables kept ($(($(date +%s) - t0)) s)"
[ "$failed" -eq 0 ] || fail "$failed scenario(s) failed"
