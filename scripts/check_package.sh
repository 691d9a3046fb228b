#!/usr/bin/env bash
# Checks the Debian package of scripts/package.sh as a player would get it: its desktop entry and metadata
# validate, its programs need only the system's libraries, and, unpacked into a temporary root, the simulator
# creates a character and the window opens on the creation window under Xvfb.
# Usage: scripts/check_package.sh [DEB]   (default: build/release/mochuan_*.deb)
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls -t build/release/mochuan_*.deb | head -n 1)}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
usr=$root/usr
echo "package: $deb"
dpkg-deb -f "$deb" Package Version Section Depends

desktop=$(ls "$usr"/share/applications/*.desktop)
desktop-file-validate "$desktop"
echo "desktop-file-validate: $(basename "$desktop") is valid"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml
for icon in scalable/apps/mochuan.svg 16x16/apps/mochuan.png 48x48/apps/mochuan.png 256x256/apps/mochuan.png; do
  test -s "$usr/share/icons/hicolor/$icon" || { echo "missing icon $icon"; exit 1; }
done

for program in mochuan mochuan-sim; do
  if ldd "$usr/bin/$program" | grep 'not found'; then
    echo "$program needs a library that the system does not have"
    exit 1
  fi
done

"$usr/bin/mochuan-sim" new --gongfa 1 --data-dir "$root/hero" --seed 1 >"$root/hero.json"
test -s "$root/hero/save/save.sv"
grep -q '"gongfa": 1' "$root/hero.json"
echo "mochuan-sim new: $(ls "$root/hero/save" | tr '\n' ' ')"

# The window of a fresh data folder is the creation window; it is closed once it shows.
mkdir -m 700 "$root/run"
XDG_RUNTIME_DIR=$root/run timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb bash -c '
  "$1" --data-dir "$2" &
  game=$!
  for _ in $(seq 1 200); do
    if xdotool search --name "^创建人物$" >/dev/null 2>&1; then
      echo "window: 创建人物 is shown"
      kill "$game"
      wait "$game" || true
      exit 0
    fi
    kill -0 "$game" 2>/dev/null || { echo "the game ended before its window showed"; exit 1; }
    sleep 0.2
  done
  echo "no window 创建人物 within 40 s"
  kill "$game"
  exit 1
' check "$usr/bin/mochuan" "$root/window"
echo "The package checks passed."
