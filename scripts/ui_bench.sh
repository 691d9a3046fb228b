#!/usr/bin/env bash
# The window's cost, under Xvfb with the window shown: the time from the start of the real program to its
# main window (on an existing save, five runs), then CPU and peak memory over SECONDS (default 60) of real
# time while the window fights three monsters a wave.
# Usage: scripts/ui_bench.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target mochuan mochuan_ui_bench -j"$(nproc)"
export QT_QPA_PLATFORM=xcb
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a build/release/tests/ui/mochuan_ui_bench --prepare "$data" >/dev/null

echo "== start to first shown main window (existing save, loads it)"
for run in 1 2 3 4 5; do
  MOCHUAN_REPORT_STARTUP=1 xvfb-run -a -s "-screen 0 1400x900x24" \
    timeout -s INT 4 build/release/src/app/mochuan --data-dir "$data" 2>&1 | grep "main window shown" || true
done

echo "== fighting with the window shown for $seconds s"
xvfb-run -a -s "-screen 0 1400x900x24" build/release/tests/ui/mochuan_ui_bench "$seconds"
