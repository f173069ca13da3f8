#!/usr/bin/env bash
# Builds Kelvane and runs every test: the unit tests, the fuzz targets (when
# tools/run-fuzz.sh is there), the window test under a virtual X server, and
# the unit tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer. Every step runs; the exit code is 1 when any
# failed. KELVANE_JOBS sets the build, test and fuzz jobs (all processors).
set -uo pipefail

usage() {
  cat <<'USAGE'
usage: bash tools/run-tests.sh [--help]

Installs what is missing, builds Kelvane and runs every test step, each even
when an earlier one failed; the exit code is 1 when any step failed or ran no
test:
  unit tests       build/, every test program
  fuzz             build-fuzz/, each fuzz target for FUZZ_SECONDS (60)
  window test      the game under a virtual X server
  sanitizer tests  build-asan/, the unit tests under ASan and UBSan

Environment:
  KELVANE_JOBS   parallel build, test and fuzz jobs (all processors)
  FUZZ_SECONDS   time for each fuzz target (60)

One test program or one test, after a first run has built build/:
  cmake --build build --target test_engine
  cd build && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest -R 'BitmapFont' --output-on-failure
USAGE
}
case "${1:-}" in
  "") ;;
  -h | --help)
    usage
    exit 0
    ;;
  *)
    usage >&2
    exit 2
    ;;
esac

cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${KELVANE_JOBS:-$(nproc)}
export KELVANE_JOBS=$jobs

bash tools/install-deps.sh --tests || exit 1

# No display and no sound card: SDL's offscreen video and dummy audio drivers.
# Exported here because a test's own environment list keeps only its first
# variable.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

failures=()
step() {  # step NAME COMMAND...: runs a step and remembers a failure
  local name=$1
  shift
  echo "== $name"
  "$@" || failures+=("$name")
}

build() {  # build FOLDER CMAKE-OPTIONS...
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null && cmake --build "$dir" -j"$jobs"
}

# Tests on explicitly: the play command configures build/ without them.
unit_tests() {
  build build -DKELVANE_TESTS=ON && (cd build && ctest --output-on-failure --no-tests=error -j"$jobs")
}

# The real program under Xvfb: its window must appear, show, and the program
# must leave through its normal clean-up with exit code 0 on SIGTERM.
window_test() {
  [ -x build/kelvane ] || { echo "window test: build/kelvane is missing" >&2; return 1; }
  local folder
  folder=$(mktemp -d)
  # A missing data file would open a message box and block the run.
  [ -d build/data ] && cp -r build/data/. "$folder"/
  mkdir -p build/test-output
  # Once the game application exists it switches to full screen; the shell's
  # stand-in stays in its 400 x 300 window.
  local expect=windowed
  [ -f game/game_application.h ] && expect=fullscreen
  xvfb-run -a -s '-screen 0 1024x768x24' env -u SDL_VIDEODRIVER bash -c '
    folder=$1 program=$2 shot=$3 expect=$4
    cd "$folder" || exit 1
    "$program" &
    pid=$!
    window=$(timeout 15 xdotool search --sync --pid "$pid" 2>/dev/null | head -n 1)
    if [ -z "$window" ]; then
      echo "window test: no window appeared" >&2
      kill -KILL "$pid" 2>/dev/null
      exit 1
    fi
    ok=0
    # Within 15 s of appearing (the game loads behind its loading screen).
    for _ in $(seq 1 75); do
      eval "$(xdotool getwindowgeometry --shell "$window")"
      if [ "$expect" = fullscreen ]; then
        [ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] && ok=1
      else
        [ "$WIDTH" = 400 ] && [ "$HEIGHT" = 300 ] && ok=1
      fi
      [ $ok = 1 ] && break
      sleep 0.2
    done
    # Focused, with the menu keys and the controls held, it keeps running.
    keys="Return Escape space Left"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool keydown --window "$window" $keys
    sleep 1.5
    xdotool keyup --window "$window" $keys
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "window test: the program ended while keys were held" >&2
      ok=0
    fi
    sleep 1
    /usr/bin/import -window "$window" "$shot" || ok=0
    kill -TERM "$pid"
    code=0
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "window test: the program did not end on SIGTERM" >&2
      kill -KILL "$pid"
      code=1
    fi
    wait "$pid"
    status=$?
    echo "window test: ${WIDTH}x${HEIGHT} at ${X},${Y} ($expect expected), exit code $status, picture $shot"
    [ $ok = 1 ] || { echo "window test: the window is not $expect as expected" >&2; exit 1; }
    [ -s "$shot" ] || { echo "window test: no picture" >&2; exit 1; }
    size=$(identify -format "%wx%h" "$shot" 2>/dev/null)
    [ "$size" = "${WIDTH}x${HEIGHT}" ] || { echo "window test: the picture is ${size:-unreadable}, not the window size ${WIDTH}x${HEIGHT}" >&2; exit 1; }
    # The shell stand-in draws nothing; the game shows a screen.
    if [ "$expect" = fullscreen ]; then
      colours=$(identify -format "%k" "$shot" 2>/dev/null)
      [ "${colours:-0}" -gt 1 ] || { echo "window test: the picture is all one colour" >&2; exit 1; }
    fi
    [ $code = 0 ] && [ "$status" = 0 ]
  ' _ "$folder" "$root/build/kelvane" "$root/build/test-output/window.png" "$expect"
  local result=$?
  rm -rf "$folder"
  return $result
}

# Mesa's own allocations show up as leaks from an unloaded library that no
# suppression can name, so the tests that open the OpenGL backend run
# without leak detection and all others with it.
sanitizer_tests() {
  build build-asan -DKELVANE_TESTS=ON -DKELVANE_SANITIZE=ON -DKELVANE_BENCHMARKS=OFF || return 1
  local ok=0
  (cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --no-tests=error -j"$jobs" -L sdl) || ok=1
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --no-tests=error -j"$jobs" -LE sdl) || ok=1
  return $ok
}

step "unit tests" unit_tests
[ -f tools/run-fuzz.sh ] && step "fuzz" bash tools/run-fuzz.sh
step "window test" window_test
step "sanitizer tests" sanitizer_tests

if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}" >&2
  exit 1
fi
