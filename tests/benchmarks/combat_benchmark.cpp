// One step of a busy fight on the recording device: the ship and 40 plain
// enemies testing 80 player shots and 30 enemy shells. Every shot sits within
// its target's hit radius, so every step runs the mesh hit tests and nothing
// is ever spent or killed: in the first fight the shots stand still; in the
// second they fly a full step past the hulls' flanks and are put back after
// every step, so each test crosses face planes as a shot in flight does.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "game/object_lists.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/world_fixture.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

using namespace world_test;

void report(benchmark::State& state) {
  state.counters["enemies"] = static_cast<double>(enemies.size());
  state.counters["playerShots"] = static_cast<double>(playerShots.size());
  state.counters["enemyShots"] = static_cast<double>(enemyShots.size());
}

// The fight of either kind, stepped for as long as the benchmark runs.
void stepTheFight(benchmark::State& state, bool flying) {
  platform::headless::HeadlessPlatform services;
  testing_support::TempDir folder;
  folder.copyData();
  testing_support::RecordingDevice device(800, 600);
  setUpWorld(device.get(), folder.path().string());

  PlayerShip* ship = placePlayer(Vec3(0, 0, -250));
  std::vector<std::pair<Shot*, Vec3>> starts;
  auto keep = [&starts, flying](Shot* shot, const Vec3& at) {
    shot->timers[0].set(1e9f, 1);
    if (flying) starts.emplace_back(shot, at);
    else shot->frame.speed = 0;
  };
  for (int i = 0; i < 40; ++i) {
    const Vec3 at(float(i % 10) * 90 - 405, 0, float(i / 10) * 90 + 60);
    Enemy* enemy = placeEnemy(at);
    enemy->crippleThreshold = 0;
    enemy->timers[ENEMY_LIFE_TIMER].set(1e9f, 0);
    const Vec3 flank = flying ? Vec3(enemy->meshes[0].radius * 0.7f, 0, -10) : Vec3(10, 0, -20);
    for (const Vec3& from : {at + Vec3(-flank.x, 0, flank.z), at + flank})
      keep(fireShot<Shot>(playerShots, "shell1", 0, from), from);
  }
  for (int i = 0; i < 30; ++i) {
    const Vec3 at = ship->frame.position + Vec3(float(i % 6) * 6 - 15, 0, 30);
    keep(fireShot<Shot>(enemyShots, "shell_enemy1", 0, at, Vec3(0, 0, flying ? -1.0f : 1.0f)), at);
  }
  // Each flying shot just flown its step up to where it started.
  auto putBack = [&starts] {
    for (auto& [shot, at] : starts) {
      shot->frame.position = at;
      shot->frame.lastPosition = at - shot->frame.up * (shot->frame.speed * STEP);
    }
  };
  if (flying) putBack();
  else stepWorld();
  for (auto _ : state) {
    stepWorld();
    putBack();
  }
  report(state);
  tearDownWorld(device.get());
}

void BM_StepWorld40Enemies80Shots30Shells(benchmark::State& state) { stepTheFight(state, false); }
BENCHMARK(BM_StepWorld40Enemies80Shots30Shells)->Unit(benchmark::kMicrosecond);

void BM_StepWorld40Enemies80FlyingShots30Shells(benchmark::State& state) { stepTheFight(state, true); }
BENCHMARK(BM_StepWorld40Enemies80FlyingShots30Shells)->Unit(benchmark::kMicrosecond);

}  // namespace
