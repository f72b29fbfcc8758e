#!/bin/sh
# Two starts in one folder make one program: the second hands its file (one
# whose name starts with "-") to the running one, which opens it in its
# window, and ends at once; the first keeps that file in its session. An
# unknown option is refused with a message and starts nothing.
# Usage: two_copies.sh VELTRA DATA_DIR CALC_FILE
# (QT_QPA_PLATFORM and DISPLAY as set, offscreen when unset.)
set -eu
veltra=$(realpath "$1") data=$(realpath "$2") calc=$(realpath "$3")
work=$(mktemp -d)
first=
cleanup() {
    [ -n "$first" ] && kill -KILL "$first" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/run" "$work/home" "$work/tmp"
cp -R "$data"/. "$work/run"
cp "$calc" "$work/run/-plan.vcalc"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" HOME="$work/home" XDG_DATA_HOME="$work/home"
# The local socket and its lock go to a temporary folder of the test's own.
export TMPDIR="$work/tmp"
cd "$work/run"
fail() { echo "$1"; for f in "$work"/*.out; do echo "== $f"; cat "$f"; done; exit 1; }

"$veltra" >"$work/first.out" 2>&1 &
first=$!
# The first start listens once it has set up; allow for a busy machine.
i=0
until [ -n "$(find "$work/tmp" -name 'veltra-*' -type s 2>/dev/null)" ] || [ "$i" -ge 100 ]; do
    i=$((i + 1))
    kill -0 "$first" 2>/dev/null || fail "the first start ended"
    sleep 0.1
done

status=0
timeout 30 "$veltra" -plan.vcalc >"$work/second.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start did not hand its file over and end (status $status)"

status=0
timeout 30 "$veltra" --frobnicate >"$work/option.out" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an unknown option was not refused (status $status)"
grep -q "Неизвестный параметр «--frobnicate»" "$work/option.out" || fail "no message for the unknown option"

# The first opened the file: its session, written at the end, holds it.
sleep 1
kill -TERM "$first"
status=0
wait "$first" || status=$?
first=
[ "$status" -eq 0 ] || fail "the first start ended with status $status"
session="$work/run/session.txt"
[ -f "$session" ] || fail "no session file"
grep -qx 'ComboBox4 = "1500"' "$session" || fail "the handed-over file's inputs are not in the session"
grep -qx "recent \"$work/run/-plan.vcalc\"" "$session" || fail "the handed-over file is not among the recent ones"
# Only one program wrote the session: nothing was kept beside it.
[ -z "$(find "$work/run" -name 'session.2*')" ] || fail "a second program wrote a session"
echo ok
