#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing Kelvane need,
# and only those that are missing. Quiet when everything is already there.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  # platform layer: window, OpenGL, sound and music
  libsdl2-dev libsdl2-mixer-dev libgl-dev timgm6mb-soundfont fluidsynth
  # images, compressed meshes
  libstb-dev zlib1g-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing (clang's libFuzzer runtime)
  clang libclang-rt-14-dev
  # OpenGL without a display (Mesa's software renderer)
  libgl1-mesa-dri libegl1
  # window tests under a virtual X server
  xvfb xauth xdotool imagemagick
  # stand-in data generator
  libfreetype-dev fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
