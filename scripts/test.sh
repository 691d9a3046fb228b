#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, debug code with the game's libraries at -O1, a build that holds the fuzz target too), a bounded fuzz
# run of the loader beside the rest, the release build with warnings as errors (beside them too, at a lower
# priority) and the same tests, and its Debian package, unpacked and started. The benchmarks and tools are not built here.
#
# scripts/test.sh --fast is the inner loop of a change: the game library's tests alone, in the release build,
# without setting up, the sanitizers, the window's tests, the package or the fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# ccache keys on paths relative to this folder, so another clone of the same sources hits the cache.
export CCACHE_BASEDIR=$PWD

if [[ ${1-} == --fast ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset fast -j"$jobs"
  exec ctest --preset fast -j"$jobs"
fi

scripts/setup.sh
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --preset release >/dev/null
# The release build (the tests and what the package holds) runs beside the sanitizer build and tests, at a
# lower priority: it takes the time they leave the cores, while they link, wait or run their last tests.
release_log=build/release/build.log
# In a process group of its own, so that an early end stops its compilers too.
setsid nice -n 10 cmake --build --preset release --target mochuan_test_programs mochuan mochuan-sim mochuan_icons \
  -j"$jobs" >"$release_log" 2>&1 &
release_pid=$!
trap 'kill -- -"$release_pid" 2>/dev/null || true' EXIT
# The fuzzer runs on one core for a fixed time: it starts as soon as its target is built, beside the rest of
# the builds and the tests, not after them.
cmake --build --preset asan --target fuzz_load -j"$jobs"
fuzz_log=build/asan/fuzz.log
MOCHUAN_FUZZ_NO_BUILD=1 scripts/fuzz.sh "${FUZZ_SECONDS:-60}" >"$fuzz_log" 2>&1 &
fuzz_pid=$!
trap 'kill "$fuzz_pid" 2>/dev/null || true; kill -- -"$release_pid" 2>/dev/null || true' EXIT
cmake --build --preset asan -j"$jobs"
# The batched builds hide a file that misses an include: the files changed on this branch compile alone too.
cmake -DBUILD=build/asan -DJOBS="$jobs" -P scripts/check_includes.cmake
ctest --preset asan -j"$jobs"

echo "== release build and tests"
if ! wait "$release_pid"; then
  cat "$release_log"
  exit 1
fi
tail -n 1 "$release_log"
ctest --preset release -j"$jobs"

echo "== package"
scripts/package.sh
scripts/check_package.sh

echo "== fuzzing the save loader"
if ! wait "$fuzz_pid"; then
  cat "$fuzz_log"
  echo "The fuzzer found a failure; the input is in build/asan/fuzz-work/artifacts."
  exit 1
fi
trap - EXIT
grep '^stat::' "$fuzz_log"
echo "All tests passed."
