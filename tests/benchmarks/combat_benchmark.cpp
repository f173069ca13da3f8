// One step of a busy fight on the recording device: the ship and 40 plain
// enemies testing 80 player shots and 30 enemy shells. Every shot sits within
// its target's hit radius and stands still, so every step runs the mesh hit
// tests and nothing is ever spent or killed.
#include <benchmark/benchmark.h>

#include "game/object_lists.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/world_fixture.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

using namespace world_test;

Shot* standing(Shot* shot) {
  shot->frame.speed = 0;
  shot->timers[0].set(1e9f, 1);
  return shot;
}

void BM_StepWorld40Enemies80Shots30Shells(benchmark::State& state) {
  platform::headless::HeadlessPlatform services;
  testing_support::TempDir folder;
  folder.copyData();
  testing_support::RecordingDevice device(800, 600);
  setUpWorld(device.get(), folder.path().string());

  PlayerShip* ship = placePlayer(Vec3(0, 0, -250));
  for (int i = 0; i < 40; ++i) {
    const Vec3 at(float(i % 10) * 90 - 405, 0, float(i / 10) * 90 + 60);
    Enemy* enemy = placeEnemy(at);
    enemy->crippleThreshold = 0;
    enemy->timers[ENEMY_LIFE_TIMER].set(1e9f, 0);
    standing(fireShot<Shot>(playerShots, "shell1", 0, at + Vec3(-10, 0, -20)));
    standing(fireShot<Shot>(playerShots, "shell1", 0, at + Vec3(10, 0, -20)));
  }
  for (int i = 0; i < 30; ++i)
    standing(fireShot<Shot>(enemyShots, "shell_enemy1", 0, ship->frame.position + Vec3(float(i % 6) * 6 - 15, 0, 30)));
  stepWorld();
  for (auto _ : state) stepWorld();
  state.counters["enemies"] = static_cast<double>(enemies.size());
  state.counters["playerShots"] = static_cast<double>(playerShots.size());
  state.counters["enemyShots"] = static_cast<double>(enemyShots.size());
  tearDownWorld(device.get());
}
BENCHMARK(BM_StepWorld40Enemies80Shots30Shells)->Unit(benchmark::kMicrosecond);

}  // namespace
