#!/usr/bin/env bash
# Pins the long runs of tests/data/long_runs anew: each day is played by the simulator as it plays now and
# becomes the day the test holds it to. Only for a change that is meant to change the game; review the diff
# of the data files before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR=$PWD
cmake --preset release >/dev/null
cmake --build --preset release --target mochuan_tests mochuan-sim
MOCHUAN_PIN_LONG_RUNS=1 build/release/tests/mochuan_tests --gtest_filter='Days/LongRunTest.*'
git --no-pager diff --stat -- tests/data/long_runs
