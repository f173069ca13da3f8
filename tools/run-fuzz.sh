#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer (build-fuzz/)
# and runs each for a while from a fresh seed corpus (made from the test
# fixtures and the stand-in data set), with tests/fuzz/NAME.dict as its
# dictionary when there is one. FUZZ_SECONDS sets the time per target (60);
# KELVANE_JOBS the build jobs and how many targets run at once (all
# processors).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=${KELVANE_JOBS:-$(nproc)}
build=build-fuzz
# Every tests/fuzz/NAME_fuzz.cpp is a target.
targets=()
for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done

if ! command -v clang++ >/dev/null; then
  echo "run-fuzz: clang++ is missing (tools/install-deps.sh installs it)" >&2
  exit 1
fi

flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DKELVANE_FUZZ=ON -DKELVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target kelvane_fuzz

corpus="$build/corpus"
logs="$build/fuzz-logs"
rm -rf "$corpus" "$logs"
mkdir -p "$logs"
"$build/tests/fuzz/kelvane_fuzz_seeds" "$corpus" "$build/data"

# Each target leaves its exit code in its log folder, so no more than $jobs
# run at once and every result is still read. A line as each starts and as
# each ends.
report() {  # report TARGET: its result line, from its log
  local target=$1 runs cov
  if [ "$(cat "$logs/$target.status" 2>/dev/null)" = 0 ]; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'DONE *cov: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || true)
    echo "fuzz $target: no crash in ${seconds} s (${runs:-?} runs, cov: ${cov:-?})"
  else
    echo "fuzz $target: FAILED, see $logs/$target.log" >&2
  fi
}
echo "run-fuzz: ${#targets[@]} targets, ${seconds} s each, up to $jobs at once"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  mkdir -p "$corpus/$target"
  dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  echo "fuzz $target: started"
  (
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$logs/$target-" "$corpus/$target" >"$logs/$target.log" 2>&1
    echo $? >"$logs/$target.status"
    report "$target"
  ) &
done
wait

passed=0
for target in "${targets[@]}"; do
  if [ "$(cat "$logs/$target.status" 2>/dev/null)" = 0 ]; then
    passed=$((passed + 1))
  else
    echo "fuzz $target: the end of its log:" >&2
    tail -n 40 "$logs/$target.log" >&2
  fi
done
echo "run-fuzz: ${passed} of ${#targets[@]} targets ran ${seconds} s without a crash"
[ "${#targets[@]}" -gt 0 ] && [ "$passed" = "${#targets[@]}" ]
