#!/usr/bin/env bash
# Installs what is missing, builds Kelvane, makes the stand-in data set when it
# is not there yet, and starts the game in it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target kelvane
if [ -x build/tools/kelvane-datagen ] || cmake --build build --target kelvane-datagen >/dev/null 2>&1; then
  [ -f build/data/.stamp ] || { build/tools/kelvane-datagen build/data && touch build/data/.stamp; }
fi
cd build/data 2>/dev/null || { mkdir -p build/data && cd build/data; }
exec ../kelvane
