#!/usr/bin/env bash
# Installs the Debian packages Kelvane needs, and only those that are missing:
# with no option what building and playing the game needs, with --tests also
# what the tests, benchmarks, fuzzing and the window test need. Quiet when
# everything is already there; otherwise one line for each apt step.
set -euo pipefail

game_packages=(
  # build
  cmake g++ make pkg-config
  # platform layer: window, OpenGL, sound and music
  libsdl2-dev libsdl2-mixer-dev libgl-dev libgl1-mesa-dri timgm6mb-soundfont fluidsynth
  libfluidsynth-dev
  # images (stb only writes the stand-in data and test pictures), compressed meshes
  libjpeg62-turbo-dev libpng-dev libstb-dev zlib1g-dev
  # stand-in data generator
  libfreetype-dev fonts-dejavu-core
)
test_packages=(
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing (clang's libFuzzer runtime)
  clang libclang-rt-14-dev
  # OpenGL without a display (Mesa's software renderer through EGL)
  libegl1
  # window tests under a virtual X server
  xvfb xauth xdotool imagemagick
)

packages=("${game_packages[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *)
    echo "usage: $0 [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
trap 'rm -f "$log"' EXIT
apt_step() {  # apt_step MESSAGE COMMAND...: one line, and apt's output only when it fails
  echo "install-deps: $1"
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "install-deps: failed: $*" >&2
    exit 1
  fi
}
apt_step "updating the package lists" $sudo apt-get update -q
apt_step "installing ${#missing[@]} packages, which can take a few minutes: ${missing[*]}" \
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "install-deps: done"
