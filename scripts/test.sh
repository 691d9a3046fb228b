#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the release build with warnings as errors, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer (clang at -O1, a build that holds the fuzz target
# too), and a bounded fuzz run of the loader. The benchmarks and tools are not built here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# ccache keys on paths relative to this folder, so another clone of the same sources hits the cache.
export CCACHE_BASEDIR=$PWD

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release --target mochuan_test_programs -j"$jobs"
ctest --preset release -j"$jobs"

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== fuzzing the save loader"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
echo "All tests passed."
