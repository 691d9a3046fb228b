#!/usr/bin/env bash
# Builds the release preset's programs and icons and makes the Debian package of them:
# build/release/mochuan_VERSION_ARCH.deb. Install it with `sudo apt install ./build/release/mochuan_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_BASEDIR=$PWD
cmake --preset release >/dev/null
cmake --build --preset release --target mochuan mochuan-sim mochuan_icons -j"$(nproc)"
rm -f build/release/mochuan_*.deb
(cd build/release && cpack -G DEB)
ls build/release/mochuan_*.deb
