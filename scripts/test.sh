#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the debug build with warnings as errors,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzz run of the loader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== debug build and tests"
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$jobs"
ctest --preset dev -j"$jobs"

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== fuzzing the save loader"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
echo "All tests passed."
