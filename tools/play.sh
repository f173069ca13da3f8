#!/usr/bin/env bash
# Installs what the game needs and is missing, builds Kelvane and its stand-in
# data set (remade whenever the generator changed) and starts the game in it.
# KELVANE_JOBS sets the build jobs (all processors).
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: bash tools/play.sh [--help]

Installs what the game needs and is missing, builds Kelvane and its stand-in
data set into build/ and starts the game in build/data/, where it keeps
"options.dat", "table.dat" and "save/". It needs a graphical display (X11 or
Wayland). Exit on the main menu leaves it.

Environment:
  KELVANE_JOBS   parallel build jobs (all processors)
USAGE
}
for arg in "$@"; do
  case "$arg" in
    -h | --help)
      usage
      exit 0
      ;;
    *)
      echo "play: unknown argument '$arg'; the only one is --help" >&2
      echo "usage: bash tools/play.sh [--help]" >&2
      exit 2
      ;;
  esac
done

cd "$(dirname "$0")/.."
jobs=${KELVANE_JOBS:-$(nproc)}

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_TESTS=OFF >/dev/null
if ! cmake --build build -j"$jobs" --target kelvane kelvane_data; then
  echo "play: the game or its data set did not build; see the messages above" >&2
  exit 1
fi
cd build/data
# The game records finished episodes only where this folder already stands.
mkdir -p save
exec ../kelvane
