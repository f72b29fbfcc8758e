#!/usr/bin/env bash
# Lays out a ready working directory (the installation directory the program
# runs in) from data/. Files already there (edited tables, Filedate.prn) stay.
set -euo pipefail
cd "$(dirname "$0")/.."
dest="$1"
mkdir -p "$dest"
cp -rn data/. "$dest"/
