// Building wave 66: sixty Eagles in one frame, each loaded through the warm
// caches, given its preset path and placed; the wave is deleted again
// outside the timing.
#include <benchmark/benchmark.h>

#include "game/object_lists.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/world_fixture.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "waves/wave_scripts.h"

namespace {

using namespace world_test;

void BM_SpawnWave66(benchmark::State& state) {
  platform::headless::HeadlessPlatform services;
  testing_support::TempDir folder;
  folder.copyData();
  testing_support::RecordingDevice device(800, 600);
  setUpWorld(device.get(), folder.path().string());
  WaveSequencer sequencer;
  size_t built = 0;
  for (auto _ : state) {
    waveScripts[66 - 1](sequencer);
    state.PauseTiming();
    built = enemies.size();
    deleteWorldObjects();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(built);
  tearDownWorld(device.get());
}
BENCHMARK(BM_SpawnWave66)->Unit(benchmark::kMicrosecond);

}  // namespace
