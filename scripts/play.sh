#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it. Arguments go to the game (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target mochuan -j"$(nproc)"
exec build/release/src/app/mochuan "$@"
