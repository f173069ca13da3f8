#!/usr/bin/env bash
# Installs what the game needs and is missing, builds Kelvane and its stand-in
# data set (remade whenever the generator changed) and starts the game in it.
# KELVANE_JOBS sets the build jobs (all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KELVANE_JOBS:-$(nproc)}

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_TESTS=OFF >/dev/null
if ! cmake --build build -j"$jobs" --target kelvane kelvane_data; then
  echo "play: the game or its data set did not build; see the messages above" >&2
  exit 1
fi
cd build/data
exec ../kelvane
