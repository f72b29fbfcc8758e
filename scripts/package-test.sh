#!/usr/bin/env bash
# Builds the Debian package with ./package.sh and checks it: file list and
# control fields, lintian, the desktop entry and the AppStream metadata; then,
# from the package extracted into a temporary root, --version and --help
# without a display, and the user's own tables: made on the first start from
# the menu (a start outside any data folder), kept across starts and topped up
# with new installed files.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh desktop-file-utils appstream lintian
./package.sh >/dev/null

version=$(sed -n 's/^project(Veltra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="build-package/veltra_${version}_amd64.deb"
id=org.veltra.Veltra
tmp=$(mktemp -d /tmp/veltra-package-test.XXXXXX)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
checks=0
fail() { echo "package test: FAILED: $*" >&2; exit 1; }
ok() { checks=$((checks + 1)); echo "ok: $*"; }

[ -f "$deb" ] || fail "no $deb"
ok "built $deb"

# Control fields: name, version, dependencies from the binary and the fonts.
[ "$(dpkg-deb -f "$deb" Package)" = veltra ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libc6 qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
ok "control fields ($depends)"

# File list: the program, every shipped data file, desktop integration, documents.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort >"$tmp/files"
expected=(/usr/bin/veltra /usr/lib/veltra/veltra_print.so /usr/lib/veltra/veltra_instance.so /usr/lib/veltra/veltra_xlsx.so
          /usr/share/mime/packages/$id.xml
          "/usr/share/veltra/base material.txt"
          /usr/share/applications/$id.desktop
          /usr/share/icons/hicolor/scalable/apps/$id.svg
          /usr/share/metainfo/$id.metainfo.xml
          /usr/share/doc/veltra/README.md /usr/share/doc/veltra/LICENSE
          /usr/share/doc/veltra/SOURCES.md /usr/share/doc/veltra/copyright
          /usr/share/doc/veltra/changelog.gz /usr/share/man/man1/veltra.1.gz)
for n in 16 22 24 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${n}x${n}/apps/$id.png"); done
while IFS= read -r f; do expected+=("/usr/share/veltra/${f#data/}"); done \
  < <(find data/tabl data/ris data/help -type f | sort)
for f in "${expected[@]}"; do grep -qxF "$f" "$tmp/files" || fail "package lacks $f"; done
[ "$(wc -l <"$tmp/files")" -eq "${#expected[@]}" ] || {
  printf '%s\n' "${expected[@]}" | sort | diff - "$tmp/files" >&2; fail "unexpected files in the package"; }
ok "file list (${#expected[@]} files)"

lintian --fail-on error "$deb" >"$tmp/lintian" 2>&1 || {
  cat "$tmp/lintian" >&2; fail "lintian"; }
ok "lintian: no errors ($(grep -c '^W:' "$tmp/lintian" || true) warnings)"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$tmp/as" 2>&1 || {
  cat "$tmp/as" >&2; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo version"
# One application id: the program's desktop file name, the icon, the metadata.
grep -qF "kAppId = \"$id\"" ui/AppView.h || fail "the program's application id is not $id"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry icon"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "metadata launchable"
ok "desktop entry and metadata valid"

# No display at all for --version and --help.
exe="$root/usr/bin/veltra"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" --version)" = "Veltra $version" ] ||
  fail "--version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" --help | grep -q "veltra \[--help | --version\]" ||
  fail "--help"
ok "--version and --help without a display"

# Starts the extracted program offscreen in $1 with HOME=$2, waits until its
# working directory is $3 and the file $4 exists, then ends it by its id.
run_until() {
  local dir=$1 home=$2 cwd=$3 file=$4
  (cd "$dir" && HOME="$home" XDG_DATA_HOME="" QT_QPA_PLATFORM=offscreen exec "$exe") \
    >"$tmp/out" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { cat "$tmp/out" >&2; fail "the program ended by itself"; }
    if [ "$(readlink "/proc/$pid/cwd")" = "$cwd" ] && [ -e "$file" ]; then break; fi
    sleep 0.3
  done
  sleep 1
  kill -0 "$pid" 2>/dev/null || { cat "$tmp/out" >&2; fail "the program ended by itself"; }
  [ "$(readlink "/proc/$pid/cwd")" = "$cwd" ] || fail "working directory $(readlink "/proc/$pid/cwd"), not $cwd"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# First start from the menu: the home folder has no tables.
home="$tmp/home"
mkdir -p "$home"
user="$home/.local/share/veltra"
run_until "$home" "$home" "$user" "$user/tabl/list.tbf"
(cd "$root/usr/share/veltra" && find . -type f) | while IFS= read -r f; do
  cmp -s "$root/usr/share/veltra/$f" "$user/$f" || fail "user folder: $f differs or is missing"
done
ok "first start made $user with the shipped data"

# An edited table survives the next start, which also brings a file new in
# the installation (as an upgrade would).
printf 'edited by the user\r\n' >>"$user/tabl/list.tbf"
cp "$user/tabl/list.tbf" "$tmp/edited"
printf 'new\r\n' >"$root/usr/share/veltra/tabl/new.tbf"
run_until "$home" "$home" "$user" "$user/tabl/new.tbf"
cmp -s "$user/tabl/list.tbf" "$tmp/edited" || fail "the edited table was replaced"
ok "second start kept the edit and added the new file"

# A start in a laid-out folder stays there and makes no user folder.
work="$tmp/work"
./scripts/layout.sh "$work"
run_until "$work" "$tmp/home2" "$work" "$work/tabl/list.tbf"
[ ! -e "$tmp/home2" ] || fail "a start with tables made a user folder"
ok "start in a folder with tabl/ stays there"

# A user folder that cannot be made: named in the message, the program runs.
mkdir -p "$tmp/home3"
printf 'not a folder' >"$tmp/home3/.local"
run_until "$tmp/home3" "$tmp/home3" "$tmp/home3" "$tmp/home3/.local"
grep -qF "«$tmp/home3/.local/share/veltra»" "$tmp/out" || { cat "$tmp/out" >&2; fail "no message naming the folder"; }
ok "a folder that cannot be made is named and the program runs"

echo "package test: $checks passed, 0 failed"
