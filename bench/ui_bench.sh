#!/usr/bin/env bash
# The window's cost, under Xvfb on a 1366 x 768 screen with the window shown: the time from the start of the
# real program to its main window (on an existing save, five runs), then CPU and memory over SECONDS (default
# 60) of real time while the window fights three monsters a wave, after every page, the chart 进度图表 and
# the list 恢复存档 were opened once and closed again.
# Usage: bench/ui_bench.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target mochuan mochuan_ui_bench -j"$(nproc)"
export QT_QPA_PLATFORM=xcb
screen=(-s "-screen 0 1366x768x24")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a "${screen[@]}" build/release/tests/ui/mochuan_ui_bench --prepare "$data" >/dev/null

echo "== start to first shown main window (existing save, loads it)"
for run in 1 2 3 4 5; do
  MOCHUAN_REPORT_STARTUP=1 xvfb-run -a "${screen[@]}" \
    timeout -s INT 4 build/release/src/app/mochuan --data-dir "$data" 2>&1 | grep "main window shown" || true
done

echo "== fighting with the window shown for $seconds s"
xvfb-run -a "${screen[@]}" build/release/tests/ui/mochuan_ui_bench --tour "$seconds"
