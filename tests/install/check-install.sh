#!/usr/bin/env bash
# check-install.sh BUILD PREFIX: installs BUILD into PREFIX and checks what a user gets.
set -euo pipefail
build="$1"
prefix="$2"
fail() { echo "install: $*" >&2; exit 1; }

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/sequins bin/sequins-server bin/sequinsctl; do
  [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
for file in share/sequins/config/sequins.json share/sequins/SequinApi_ALL_Sample.json \
  share/sequins/Masks/Heart.png share/sequins/Sfx/Click.wav \
  share/applications/sequins.desktop share/icons/hicolor/scalable/apps/sequins.svg \
  share/icons/hicolor/48x48/apps/sequins.png share/icons/hicolor/256x256/apps/sequins.png; do
  [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
desktop-file-validate "$prefix/share/applications/sequins.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=sequins' "$prefix/share/applications/sequins.desktop" || fail "the desktop entry does not start sequins"
grep -qx 'Icon=sequins' "$prefix/share/applications/sequins.desktop" || fail "the desktop entry names another icon"

# Mark two designs of the installed catalogue, so only a program that reads the installed assets
# (and not the build tree's) can name them.
catalogue="$prefix/share/sequins/SequinApi_ALL_Sample.json"
sed -i 's/"colors_blue_red"/"installed_blue_red"/g; s/"trend_rainbow_heart"/"installed_rainbow_heart"/g' "$catalogue"

env -u SEQUINS_ASSETS_DIR "$prefix/bin/sequins" --list-designs | grep -q '^installed_blue_red	' ||
  fail "the installed sequins does not list the installed catalogue"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
env -u SEQUINS_ASSETS_DIR ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen "$prefix/bin/sequins" --headless \
  --screen 270x480 --frames 3 --design installed_blue_red --data-dir "$data/app" --screenshot "$data/shot.png" ||
  fail "the installed sequins does not run"
[ -s "$data/shot.png" ] || fail "the installed sequins wrote no screenshot"
env -u SEQUINS_ASSETS_DIR "$prefix/bin/sequins-server" --db "$data/server.sqlite" featured list 2>/dev/null |
  grep -qx installed_rainbow_heart || fail "the installed server does not serve the installed catalogue"
"$prefix/bin/sequinsctl" device-key phone-0001 >/dev/null || fail "the installed sequinsctl does not run"
echo "install: $prefix holds the programs, the assets, the desktop entry and its icons"
