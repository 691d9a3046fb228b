#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizer preset "asan" (clang-14) and runs the save loader's fuzzer for
# a bounded time.
# Usage: scripts/fuzz.sh [SECONDS]        default 60
# Environment: MOCHUAN_FUZZ_BUILD_DIR (default build/asan), JOBS (default 2), MOCHUAN_FUZZ_NO_BUILD=1 to run
# what is built (scripts/test.sh has just built it and runs tests in that build meanwhile).
# New inputs go to <build>/fuzz-work/corpus, crashing inputs to <build>/fuzz-work/artifacts; the committed seed
# corpus fuzz/corpus/load is only read.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MOCHUAN_FUZZ_BUILD_DIR:-$root/build/asan}"
work="$build/fuzz-work"

cd "$root"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
if [ -z "${MOCHUAN_FUZZ_NO_BUILD:-}" ]; then
  cmake --preset asan -B "$build" >/dev/null
  cmake --build "$build" --target fuzz_load -j "${JOBS:-2}"
fi

mkdir -p "$work/corpus" "$work/artifacts"
exec "$build/fuzz/fuzz_load" "$work/corpus" "$root/fuzz/corpus/load" \
  -dict="$root/fuzz/load.dict" \
  -max_total_time="$seconds" \
  -timeout=10 \
  -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1
