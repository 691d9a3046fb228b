#!/usr/bin/env bash
# Takes screenshots of the creation window, the main window during a fight (pages 人物 and 背包1), an open
# item card, the idle settings, the item menu, the page 仓库, the slot purchase, the pages 技能 and 商店 with
# the skill card, the pages 强化, 生产 (a plot running), 制作, 成就1 and 地图 (a dungeon running), the window
# 统计, a small window, the chart 进度图表 and the restore list 恢复存档, into a folder (default: screenshots/).
# Usage: scripts/screenshots.sh [OUTDIR] [PIC_ROOT]   (PIC_ROOT: a folder holding pic/, to see real pictures)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-screenshots}")
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target mochuan_screenshots -j"$(nproc)"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
  build/release/tests/ui/mochuan_screenshots "$out" ${2:+"$(realpath "$2")"}
echo "Screenshots are in $out"
