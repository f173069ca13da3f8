#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer (build-fuzz/)
# and runs each for a while from a fresh seed corpus, all at once.
# FUZZ_SECONDS sets the time per target (60); KELVANE_JOBS the build jobs.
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
"$build/tests/fuzz/kelvane_fuzz_seeds" "$corpus"

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$corpus/$target"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$logs/$target-" "$corpus/$target" >"$logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || true)
    echo "fuzz $target: no crash in ${seconds} s (${runs:-?} runs)"
  else
    echo "fuzz $target: FAILED, see $logs/$target.log" >&2
    tail -n 40 "$logs/$target.log" >&2
    failed=1
  fi
done
exit $failed
