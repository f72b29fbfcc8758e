#!/usr/bin/env bash
# Renders the committed PNG icons from the SVG (needs rsvg-convert, librsvg2-bin)
# and the Windows icon from them.
set -euo pipefail
cd "$(dirname "$0")"
for n in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${n}x${n}/apps"
  rsvg-convert -w "$n" -h "$n" org.veltra.Veltra.svg -o "hicolor/${n}x${n}/apps/org.veltra.Veltra.png"
done
# The Windows icon (program, shortcut, installer) from the PNGs (imagemagick).
convert hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.veltra.Veltra.png \
  ../windows/veltra.ico
