// Entering wave 26 (forty Shuttle7, three gun turrets) with the mesh and
// model caches already warm, as in a game that has flown it before. The
// objects are deleted outside the timing after each entry.
#include <benchmark/benchmark.h>

#include "game/object_lists.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/world_fixture.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "waves/wave_scripts.h"

namespace {

using namespace world_test;

void BM_SpawnWave26(benchmark::State& state) {
  platform::headless::HeadlessPlatform services;
  testing_support::TempDir folder;
  folder.copyData();
  testing_support::RecordingDevice device(800, 600);
  setUpWorld(device.get(), folder.path().string());
  const WaveScript spawnWave26 = waveScripts[25];
  spawnWave26(waveSequencer);
  deleteWorldObjects();
  for (auto _ : state) {
    spawnWave26(waveSequencer);
    benchmark::DoNotOptimize(enemies.data());
    state.PauseTiming();
    deleteWorldObjects();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 43);
  tearDownWorld(device.get());
  waveSequencer = WaveSequencer{};
}
BENCHMARK(BM_SpawnWave26);

}  // namespace
