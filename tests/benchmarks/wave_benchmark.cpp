// Entering a wave with the mesh and model caches already warm, as in a game
// that has flown it before: wave 26 (forty Shuttle7, three gun turrets) and
// wave 66 (sixty Eagles on preset paths). The objects are deleted outside the
// timing after each entry.
#include <benchmark/benchmark.h>

#include "game/object_lists.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/world_fixture.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "waves/wave_scripts.h"

namespace {

using namespace world_test;

void enterWaveRepeatedly(benchmark::State& state, int wave, int objects) {
  platform::headless::HeadlessPlatform services;
  testing_support::TempDir folder;
  folder.copyData();
  testing_support::RecordingDevice device(800, 600);
  setUpWorld(device.get(), folder.path().string());
  const WaveScript spawn = waveScripts[static_cast<size_t>(wave - 1)];
  spawn(waveSequencer);
  deleteWorldObjects();
  for (auto _ : state) {
    spawn(waveSequencer);
    benchmark::DoNotOptimize(enemies.data());
    state.PauseTiming();
    deleteWorldObjects();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * objects);
  tearDownWorld(device.get());
  waveSequencer = WaveSequencer{};
}

void BM_SpawnWave26(benchmark::State& state) { enterWaveRepeatedly(state, 26, 43); }
BENCHMARK(BM_SpawnWave26);

void BM_SpawnWave66(benchmark::State& state) { enterWaveRepeatedly(state, 66, 60); }
BENCHMARK(BM_SpawnWave66);

}  // namespace
