#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing;
# extra package names given as arguments are installed as well. Generates the
# Russian locale the locale tests run under, when missing.
set -euo pipefail
packages=("$@" build-essential cmake pkg-config qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev
          libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra locales poppler-utils
          libxlsxwriter-dev python3-openpyxl
          python3-pyatspi at-spi2-core dbus-daemon xvfb xdotool)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "Generating the locale ru_RU.UTF-8"
  if grep -q '^# *ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ru_RU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
