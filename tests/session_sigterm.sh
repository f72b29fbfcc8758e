#!/bin/sh
# The real program started with a calculation file opens it in its window and,
# ended by SIGTERM, closes as the user closes it: the position file and the
# session (holding the opened inputs) are written in the folder it works in;
# a start in a laid-out folder makes no user folder.
# Usage: session_sigterm.sh VELTRA DATA_DIR CALC_FILE
set -eu
veltra=$1 data=$2 calc=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/home"
cp -R "$data"/. "$work/run"
cp "$calc" "$work/drum.vcalc"
cd "$work/run"
QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_DATA_HOME="$work/home" \
    "$veltra" ../drum.vcalc >"$work/out" 2>&1 &
pid=$!
# Start-up and the file's opening take well under a second; allow for a
# busy machine.
sleep 4
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "veltra ended with status $status"; cat "$work/out"; exit 1
fi
session="$work/run/session.txt"
[ -f Filedate.prn ] || { echo "Filedate.prn not written"; exit 1; }
[ -f "$session" ] || { echo "no session file"; cat "$work/out"; exit 1; }
[ ! -e "$work/home/veltra" ] || { echo "a start in a laid-out folder made a user folder"; exit 1; }
grep -qx 'ComboBox4 = "1500"' "$session" || { echo "the opened inputs are not in the session"; cat "$session"; exit 1; }
grep -qx "recent \"$work/drum.vcalc\"" "$session" || { echo "the file is not among the recent ones"; cat "$session"; exit 1; }
echo ok
