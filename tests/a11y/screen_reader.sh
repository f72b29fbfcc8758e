#!/bin/sh
# The screen reader's view of the program (screen_reader.py) on a display of
# its own and a private session bus; skipped (status 77) where the desktop's
# accessibility parts are not installed.
# Usage: screen_reader.sh VELTRA DATA_DIR
set -eu
veltra=$1 data=$2
here=$(dirname "$0")
python=/usr/bin/python3
for tool in dbus-run-session Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || [ -x /usr/lib/at-spi2-core/at-spi-bus-launcher ] ||
    { echo "skipped: at-spi2-core is not installed"; exit 77; }
work=$(mktemp -d)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mkdir "$work/run"
cp -R "$data"/. "$work/run"
# A display number the X server picks free.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
status=0
DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work" \
    dbus-run-session -- "$python" "$here/screen_reader.py" "$veltra" "$work/run" \
    >"$work/out" 2>&1 || status=$?
grep -v 'dbus-daemon\|SpiRegistry\|XDG_RUNTIME' "$work/out" || true
exit "$status"
