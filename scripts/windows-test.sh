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
# On the way: the file types registered and removed again (per user; for all
# users a calculation file opened with `start` as Explorer opens it),
# --help in the console it was typed in and in a box without one
# (help-box.png), a start that brings back a failed calculation without an
# error box (failed-session-96.png, -144, -192: the unit tab in front), the printing command without a printer
# (no-printer.png), the installer and the uninstaller refusing to touch
# a running program, and every window within the work area of 1366x768 and
# 1920x1080 at 96, 120, 144 and 192 dots per inch (screens-WxH-DPI.png).
#
# The X display: VELTRA_TEST_DISPLAY (":N", one this run may use on a shared
# machine), else the first free one of :91 to :99.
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
if [ -n "${VELTRA_TEST_DISPLAY:-}" ]; then
  n=${VELTRA_TEST_DISPLAY#:}
  [ -e "/tmp/.X11-unix/X$n" ] && fail "display :$n is in use"
else
  for n in $(seq 91 99); do [ -e /tmp/.X11-unix/X$n ] || break; done
fi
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
# The file types, for this user, with the icon and "Открыть".
classes_query() {  # classes_query ROOT KEY: the key's default value
  # reg writes in the console's code page (866 in a Russian Windows).
  "$WINE_LOADER" reg query "$1\\Software\\Classes\\$2" /ve </dev/null 2>/dev/null \
    | iconv -f cp866 -t utf-8 | tr -d '\r' | sed -n 's/^ *([^)]*) *REG_SZ *//p'
}
[ "$(classes_query HKCU .vcalc)" = Veltra.Calculation ] || fail ".vcalc is not registered"
[ "$(classes_query HKCU .vnote)" = Veltra.Note ] || fail ".vnote is not registered"
for class in Veltra.Calculation Veltra.Note; do
  classes_query HKCU "$class\\DefaultIcon" | grep -qF 'bin\veltra.ico' || fail "$class has no icon"
  [ "$(classes_query HKCU "$class\\shell\\open")" = "Открыть" ] || fail "$class: no \"Открыть\""
  classes_query HKCU "$class\\shell\\open\\command" | grep -qF 'bin\veltra.exe" "%1"' \
    || fail "$class does not open in veltra.exe"
done
echo "windows-test: installed in $(($(date +%s) - t0)) s"

# --help where it was asked for: in the console of the command prompt (a
# program with windows has none of its own; Wine would hand its own streams
# on, so the test starts it without them), and in a box without a console.
x86_64-w64-mingw32-gcc -municode -O2 -o "$OUT/launch.exe" tests/windows/launch.c
VELTRA_EXE=$(winpath "$INSTDIR/bin/veltra.exe")
printf '"%s" "%s" console '"'"'%s'"'"' --help\n' "$WINE_LOADER" "$ROOT/$OUT/launch.exe" "$VELTRA_EXE" \
  >"$OUT/console.sh"
script -qec "sh '$ROOT/$OUT/console.sh'" /dev/null </dev/null >"$OUT/console.txt" 2>&1 || true
grep -qF 'Использование: veltra' "$OUT/console.txt" || fail "--help wrote nothing into the console"
"$WINE_LOADER" "$ROOT/$OUT/launch.exe" none "$VELTRA_EXE" --help </dev/null >/dev/null 2>&1 &
HELP=$!
for _ in $(seq 1 60); do
  xdotool search --name '^Veltra$' >/dev/null 2>&1 && break
  sleep 0.5
done
xdotool search --name '^Veltra$' >/dev/null 2>&1 || fail "--help without a console showed no box"
sleep 1
import -window root "$OUT/help-box.png"
xdotool search --name '^Veltra$' windowactivate --sync key Return >/dev/null 2>&1 || true
wait "$HELP" || fail "--help in a box ended with status $?"
echo "windows-test: --help in a console and in a box ($OUT/help-box.png)"

# A heat loss calculation that failed (a layer with lambda 0,0), kept by the
# session, for the start below; made before any window is shown (a console
# program waits long at its end after that).
FAILED="$ROOT/$OUT/failed-session"
rm -rf "$FAILED"
cp -r data "$FAILED"
cat >"$FAILED.scn" <<'SCN'
click Form1.N21
set teploprov.ComboBox2 "Маты минераловатные"
set teploprov.Edit5 "0,05"
set teploprov.Edit6 100
click teploprov.Button1
cell teploprov.StringGrid1 1 1 "0,0"
click teploprov.BitBtn3
tab Form1.TabSheet10
restart
SCN
WINEPATH="$(winpath "$QT/bin");$WINEPATH" "$WINE_LOADER" "$ROOT/build-win/bin/veltra-scenario.exe" \
  --dir "$(winpath "$FAILED")" "$(winpath "$FAILED.scn")" </dev/null >/dev/null 2>&1 || true
grep -q '^window teploprov' "$FAILED/session.txt" 2>/dev/null || fail "no session with the failed calculation"

# A calculation file for each calculation window (their inputs as they start),
# to open every window at once for the screens below.
ALLWIN="$ROOT/$OUT/all-windows"
rm -rf "$ALLWIN"
cp -r data "$ALLWIN"
for w in Form2 smolpro4n FormTra teploprov Form5; do echo "savecalc $w all-$w.vcalc"; done \
  >"$ALLWIN.scn"
WINEPATH="$(winpath "$QT/bin");$WINEPATH" "$WINE_LOADER" "$ROOT/build-win/bin/veltra-scenario.exe" \
  --dir "$(winpath "$ALLWIN")" "$(winpath "$ALLWIN.scn")" </dev/null >/dev/null 2>&1 || true
[ -f "$ALLWIN/all-Form5.vcalc" ] || fail "no calculation files for every window"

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

# The session with the failed calculation comes back without an error box
# (the program's boxes are titled "Veltra"), at 96, 144 and 192 dots per
# inch, with the unit tab in front ("Мощность" whole in its header).
SESSION="$USERDIR/AppData/Roaming/Veltra/session.txt"
for dpi in 96 144 192; do
  cp "$FAILED/session.txt" "$SESSION"
  "$WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f \
    </dev/null >/dev/null 2>&1
  start_veltra '^Veltra v'
  import -window root "$OUT/failed-session-$dpi.png"
  xdotool search --name '^Veltra$' >/dev/null 2>&1 \
    && fail "the start showed a box (failed-session-$dpi.png)"
  stop_veltra
done
"$WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f \
  </dev/null >/dev/null 2>&1
echo "windows-test: a failed calculation came back without a box ($OUT/failed-session-*.png)"

# A calculation file in a folder with a Cyrillic name, opened from the
# command line as Explorer does, at scale 1 and 2; the close keeps the session.
CALCDIR="$USERDIR/Мои расчёты"
mkdir -p "$CALCDIR"
cp tests/fixtures/calcfiles-expected/drum.vcalc "$CALCDIR/барабан.vcalc"
CALCFILE="C:\\users\\$(id -un)\\Мои расчёты\\барабан.vcalc"
# While it runs: the report's printing without a printer says so (the box
# "Veltra", answered No), and neither the installer nor the uninstaller
# touches the running program (silently: exit code 2 and a line in the log).
running_veltra_checks() {
  xdotool search --name 'прочность' windowactivate --sync key ctrl+p >/dev/null 2>&1 || true
  for _ in $(seq 1 20); do
    xdotool search --name '^Отчет' >/dev/null 2>&1 && break
    sleep 0.5
  done
  xdotool search --name '^Отчет' windowactivate --sync key ctrl+p >/dev/null 2>&1 \
    || fail "no report preview"
  for _ in $(seq 1 20); do
    xdotool search --name '^Veltra$' >/dev/null 2>&1 && break
    sleep 0.5
  done
  sleep 1
  import -window root "$OUT/no-printer.png"
  xdotool search --name '^Veltra$' >/dev/null 2>&1 || fail "printing without a printer said nothing"
  xdotool search --name '^Veltra$' windowactivate --sync key Escape >/dev/null 2>&1 || true
  xdotool search --name '^Отчет' windowactivate --sync key Escape >/dev/null 2>&1 || true
  local log="$USERDIR/Temp/veltra-setup.log" stamp status=0
  rm -f "$log"
  stamp=$(stat -c %Y "$INSTDIR/bin/veltra.exe")
  "$WINE_LOADER" "$SETUP" /S </dev/null >/dev/null 2>&1 || status=$?
  [ "$status" = 2 ] || fail "the installer over a running program ended with status $status"
  grep -q 'setup stopped: Veltra is running' "$log" 2>/dev/null || fail "the installer logged nothing"
  "$WINE_LOADER" "$INSTDIR/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || true
  for _ in $(seq 1 20); do
    grep -q 'uninstall stopped' "$log" 2>/dev/null && break
    sleep 0.5
  done
  grep -q 'uninstall stopped: Veltra is running' "$log" 2>/dev/null \
    || fail "the uninstaller logged nothing"
  [ "$(stat -c %Y "$INSTDIR/bin/veltra.exe" 2>/dev/null)" = "$stamp" ] \
    || fail "the running program's files were touched"
  echo "windows-test: printing without a printer said so ($OUT/no-printer.png); the installer" \
    "and the uninstaller left the running program alone"
}
for scale in 1 2; do
  rm -f "$SESSION"
  # A high-DPI screen as Windows has it: the dots per inch of the desktop,
  # which Qt scales by per monitor.
  "$WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d $((96 * scale)) /f </dev/null >/dev/null 2>&1
  start_veltra 'прочность' "$CALCFILE"
  import -window root "$OUT/calc-window-$scale.png"
  [ "$scale" = 1 ] && running_veltra_checks
  stop_veltra
  grep -q '^window Form2' "$SESSION" 2>/dev/null || fail "the close did not keep the session"
done
echo "windows-test: a calculation file opened, screenshots $OUT/calc-window-1.png and" \
  "calc-window-2.png, the session kept ($(($(date +%s) - t0)) s)"

# Two starts make one program: the second hands its file to the running one,
# which opens it, and ends. Only where Qt for Windows has its local socket
# (the network module, FEATURE_network in windows-qt.sh); without it every
# start is a program of its own there.
if [ -f "$INSTDIR/bin/Qt6Network.dll" ]; then
  rm -f "$SESSION"
  start_veltra '^Veltra'
  FIRST=$APP
  status=0
  (cd "$INSTDIR" && exec timeout 60 "$WINE_LOADER" bin/veltra.exe "$CALCFILE" </dev/null \
    >>"$ROOT/$OUT/veltra.log" 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "the second start did not hand its file over and end (status $status)"
  for _ in $(seq 1 40); do
    xdotool search --name 'прочность' >/dev/null 2>&1 && break
    sleep 0.5
  done
  xdotool search --name 'прочность' >/dev/null 2>&1 || fail "the running program did not open the file"
  import -window root "$OUT/two-copies.png"
  APP=$FIRST
  stop_veltra
  grep -q 'барабан.vcalc"$' "$SESSION" || fail "the handed-over file is not in the session"
  echo "windows-test: a second start handed its file to the running program, screenshot" \
    "$OUT/two-copies.png ($(($(date +%s) - t0)) s)"
else
  echo "windows-test: Qt for Windows without its network module: two starts stay two programs"
fi

# Every window within the work area of 1366x768 and 1920x1080 at 96, 120,
# 144 and 192 dots per inch (a window larger than it scrolls, its buttons in
# view: screens-WxH-DPI.png), opened at once from a calculation file each, at
# the places they open at when there is no session and no position file.
# Wine draws the frames itself, as Windows does: the window manager's own
# frame around a Windows program is one the program cannot know of.
screen_size() {  # screen_size WxH: the X screen of this run again, in that size
  wine_stop
  kill "$XVFB" 2>/dev/null || true
  wait "$XVFB" 2>/dev/null || true
  for _ in $(seq 1 20); do
    [ -e "/tmp/.X11-unix/X$n" ] || break
    sleep 0.5
  done
  Xvfb ":$n" -screen 0 "$1x24" -nolisten tcp </dev/null >/dev/null 2>&1 &
  XVFB=$!
  sleep 1
  command -v openbox >/dev/null && { openbox </dev/null >/dev/null 2>&1 & }
  wine_start "$WINEPREFIX"
}
ALLFILES=()
for w in Form2 smolpro4n FormTra teploprov Form5; do
  cp "$ALLWIN/all-$w.vcalc" "$CALCDIR/"
  ALLFILES+=("C:\\users\\$(id -un)\\Мои расчёты\\all-$w.vcalc")
done
"$WINE_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
  </dev/null >/dev/null 2>&1
for size in 1366x768 1920x1080; do
  screen_size "$size"
  sw=${size%x*} sh=${size#*x}
  for dpi in 96 120 144 192; do
    rm -f "$SESSION" "$USERDIR/AppData/Roaming/Veltra/Filedate.prn"
    "$WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f \
      </dev/null >/dev/null 2>&1
    start_veltra 'прочность' "${ALLFILES[@]}"
    for _ in $(seq 1 40); do
      [ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -ge 6 ] && break
      sleep 0.5
    done
    sleep 1
    shot="$OUT/screens-$size-$dpi.png"
    import -window root "$shot"
    count=0
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      count=$((count + 1))
      read -r x y w h <<<"$(xwininfo -id "$id" | sed -n 's/^ *Absolute upper-left [XY]: *//p;
        s/^ *Width: *//p; s/^ *Height: *//p' | tr '\n' ' ')"
      [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] \
        || fail "at $dpi dpi on $size \"$(xdotool getwindowname "$id")\" is at $x,$y ${w}x$h ($shot)"
    done
    [ "$count" -ge 6 ] || fail "at $dpi dpi on $size $count windows of 6 opened ($shot)"
    stop_veltra /f
  done
done
"$WINE_LOADER" reg delete 'HKCU\Software\Wine\X11 Driver' /v Decorated /f </dev/null >/dev/null 2>&1
"$WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f \
  </dev/null >/dev/null 2>&1
screen_size 2200x1400
echo "windows-test: every window within the work area at 96 to 192 dpi on 1366x768 and" \
  "1920x1080 ($OUT/screens-*.png, $(($(date +%s) - t0)) s)"

# An upgrade (the installer run again over the installed program) keeps what
# the user changed in the tables.
USERTABLE="$USERDIR/AppData/Roaming/Veltra/tabl/list.tbf"
printf 'changed by the user\r\n' >>"$USERTABLE"
"$WINE_LOADER" "$SETUP" /S </dev/null >/dev/null 2>&1
[ -f "$INSTDIR/bin/veltra.exe" ] || fail "the upgrade lost the program"
grep -q 'changed by the user' "$USERTABLE" || fail "the upgrade changed the user's tables"
echo "windows-test: installed again over itself, the user's tables kept ($(($(date +%s) - t0)) s)"

# For all users: the file types in the machine's classes, which Wine (unlike
# Windows) also reads for the user's; a calculation file opened with `start`
# as Explorer opens it on a double click, and the types gone with the
# uninstall.
"$WINE_LOADER" "$SETUP" /S /AllUsers </dev/null >/dev/null 2>&1
ALLDIR="$WINEPREFIX/drive_c/Program Files/Veltra"
[ -f "$ALLDIR/bin/veltra.exe" ] || fail "not installed for all users"
[ "$(classes_query HKLM .vcalc)" = Veltra.Calculation ] || fail ".vcalc is not registered for all"
(cd "$USERDIR" && exec "$WINE_LOADER" start "$CALCFILE" </dev/null >>"$ROOT/$OUT/veltra.log" 2>&1)
for _ in $(seq 1 120); do
  xdotool search --name 'прочность' >/dev/null 2>&1 && break
  sleep 0.5
done
xdotool search --name 'прочность' >/dev/null 2>&1 || fail "start FILE.vcalc opened no window"
sleep 2
import -window root "$OUT/start-file.png"
"$WINE_LOADER" taskkill /im veltra.exe </dev/null >/dev/null 2>&1 || true
for _ in $(seq 1 60); do
  xdotool search --name 'прочность' >/dev/null 2>&1 || break
  sleep 0.5
done
sleep 2
"$WINE_LOADER" "$ALLDIR/Uninstall.exe" /AllUsers /S </dev/null >/dev/null 2>&1
for _ in $(seq 1 120); do
  [ -e "$ALLDIR/bin" ] || break
  sleep 0.5
done
[ ! -e "$ALLDIR/bin/veltra.exe" ] || fail "the uninstaller for all users left the program"
[ -z "$(classes_query HKLM .vcalc)" ] || fail "the uninstaller left .vcalc registered for all"
[ -z "$(classes_query HKLM Veltra.Calculation)" ] || fail "the uninstaller left Veltra.Calculation"
echo "windows-test: for all users, start FILE.vcalc opened it ($OUT/start-file.png), types removed" \
  "($(($(date +%s) - t0)) s)"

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
for key in .vcalc .vnote Veltra.Calculation Veltra.Note; do
  if "$WINE_LOADER" reg query "HKCU\\Software\\Classes\\$key" </dev/null >/dev/null 2>&1; then
    fail "the uninstaller left $key registered"
  fi
done
echo "windows-test: uninstalled, the user's tables kept ($(($(date +%s) - t0)) s)"
[ "$failed" -eq 0 ] || fail "$failed scenario(s) failed"
