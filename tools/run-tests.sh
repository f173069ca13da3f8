#!/usr/bin/env bash
# Builds Kelvane and runs every test: the unit tests, the fuzz targets (when
# tools/run-fuzz.sh is there), the window test under a virtual X server, and
# the unit tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer. Every step runs; a summary ends the run, one
# line a step with what it ran and passed, and the exit code is 1 when any
# failed. KELVANE_JOBS sets the build, test and fuzz jobs (all processors).
set -uo pipefail

usage() {
  cat <<'USAGE'
usage: bash tools/run-tests.sh [--help]

Installs what is missing, builds Kelvane and runs every test step, each even
when an earlier one failed, and ends with a summary line for each step and
the disk the build folders take; the exit code is 1 when any step failed or
ran no test:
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
for arg in "$@"; do
  case "$arg" in
    -h | --help)
      usage
      exit 0
      ;;
    *)
      echo "run-tests: unknown argument '$arg'; the only one is --help" >&2
      echo "usage: bash tools/run-tests.sh [--help]" >&2
      exit 2
      ;;
  esac
done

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

# Each step's output is kept here too, for the summary's counts.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

failures=()
summary=()
outcome=""  # what the running step ran and passed, for its summary line
step() {  # step NAME COMMAND...: runs a step, remembers a failure and its summary line
  local name=$1 began=$SECONDS
  shift
  echo "== $name"
  outcome=""
  local line
  if "$@"; then
    line=${outcome:-passed}
  else
    failures+=("$name")
    line="${outcome:+$outcome, }FAILED, see above"
  fi
  summary+=("$name: $line ($(minutes $((SECONDS - began))))")
}

minutes() {  # minutes SECONDS: "2 min 5 s"
  if [ "$1" -ge 60 ]; then echo "$(($1 / 60)) min $(($1 % 60)) s"; else echo "$1 s"; fi
}

# ctest_outcome LOG...: "P of T passed" over the closing lines of ctest runs
# ("99% tests passed, 1 tests failed out of 658").
ctest_outcome() {
  local passed=0 total=0 log line failed all
  for log in "$@"; do
    line=$(grep -oE '[0-9]+ tests? failed out of [0-9]+' "$log" 2>/dev/null | tail -n 1)
    [ -n "$line" ] || continue
    failed=${line%% *}
    all=${line##* }
    passed=$((passed + all - failed))
    total=$((total + all))
  done
  [ "$total" -gt 0 ] && outcome="$passed of $total passed"
}

build() {  # build FOLDER CMAKE-OPTIONS...
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null && cmake --build "$dir" -j"$jobs"
}

# Tests on explicitly: the play command configures build/ without them.
unit_tests() {
  build build -DKELVANE_TESTS=ON || { outcome="the build failed"; return 1; }
  local result=0
  (cd build && ctest --output-on-failure --no-tests=error -j"$jobs") | tee "$logs/unit.log" || result=1
  ctest_outcome "$logs/unit.log"
  return $result
}

fuzz() {
  local result=0
  bash tools/run-fuzz.sh | tee "$logs/fuzz.log" || result=1
  outcome=$(sed -n 's/^run-fuzz: \(.* of .* targets .*\)$/\1/p' "$logs/fuzz.log" | tail -n 1)
  return $result
}

# The real program under Xvfb: its window must appear, show, and the program
# must leave through its normal clean-up with exit code 0 on SIGTERM.
window_test() {
  [ -x build/kelvane ] || { echo "window test: build/kelvane is missing" >&2; return 1; }
  local folder
  folder=$(mktemp -d)
  # A missing data file would open a message box and block the run. What the
  # game keeps there from being played is left behind.
  [ -d build/data ] && cp -r build/data/. "$folder"/
  rm -rf "$folder/options.dat" "$folder/table.dat" "$folder/save"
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
    # The main menu, then a click on New Game once the click cooldown is
    # over. The mouse is taken at a device restore only while the window has
    # the focus, which under a bare X server it gets only now: a focus loss
    # and gain resets the device. The menu pointer moves by relative counts:
    # far up and left it stops in the corner (10, 10), and from there steps
    # of 4 (below the acceleration threshold of the X server; one call each,
    # as moves chained in one call are lost) bring it onto New Game at
    # (845, 210). The button stays down 0.2 s: a click within one frame is
    # not seen.
    sleep 1
    /usr/bin/import -window "$window" "${shot%.png}_menu.png" || ok=0
    xdotool windowfocus "$(xwininfo -root | awk "/Window id/ {print \$4}")"
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 3
    xdotool mousemove_relative -- -2000 -2000
    for _ in $(seq 1 209); do xdotool mousemove_relative -- 4 0; done
    for _ in $(seq 1 50); do xdotool mousemove_relative -- 0 4; done
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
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
  ' _ "$folder" "$root/build/kelvane" "$root/build/test-output/window.png" "$expect" | tee "$logs/window.log"
  local result=$?
  rm -rf "$folder"
  outcome=$(sed -n 's/^window test: \([0-9]*x[0-9]*\) at \([-0-9,]*\) .* exit code \([0-9]*\),.*$/a \1 window at \2, exit code \3 on SIGTERM/p' \
    "$logs/window.log" | tail -n 1)
  [ $result = 0 ] && outcome="1 of 1 passed: ${outcome:-the window shown}"
  return $result
}

# Mesa's own allocations show up as leaks from an unloaded library that no
# suppression can name, so the tests that open the OpenGL backend run
# without leak detection and all others with it.
sanitizer_tests() {
  build build-asan -DKELVANE_TESTS=ON -DKELVANE_SANITIZE=ON -DKELVANE_BENCHMARKS=OFF || {
    outcome="the build failed"
    return 1
  }
  local ok=0
  (cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --no-tests=error -j"$jobs" -L sdl) |
    tee "$logs/asan-sdl.log" || ok=1
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --no-tests=error -j"$jobs" -LE sdl) |
    tee "$logs/asan.log" || ok=1
  ctest_outcome "$logs/asan-sdl.log" "$logs/asan.log"
  return $ok
}

step "unit tests" unit_tests
[ -f tools/run-fuzz.sh ] && step "fuzz" fuzz
step "window test" window_test
step "sanitizer tests" sanitizer_tests

echo "== summary"
printf '%s\n' "${summary[@]}"
du -csh build build-fuzz build-asan 2>/dev/null |
  awk '{ printf "%s%s %s", (NR > 1 ? ", " : "disk: "), ($2 == "total" ? "total" : $2 "/"), $1 } END { print "" }'
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED: ${failures[*]}" >&2
  exit 1
fi
