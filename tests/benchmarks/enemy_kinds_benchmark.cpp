// The enemies' update pass with 60 Eagles flying their zig-zag paths among
// 40 player shots on the recording device. The Eagles never die and the
// shots stand still and are revived after each pass, so every pass tests
// the same number of shots.
#include <benchmark/benchmark.h>

#include "game/eagle.h"
#include "game/object_lists.h"
#include "game/object_passes.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/enemy_kinds_fixture.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

using namespace world_test;

void BM_EnemyPass60Eagles40Shots(benchmark::State& state) {
  platform::headless::HeadlessPlatform services;
  testing_support::TempDir folder;
  folder.copyData();
  testing_support::RecordingDevice device(800, 600);
  setUpWorld(device.get(), folder.path().string());
  placePlayer(Vec3())->frame.position = Vec3(0, 0, -250);
  for (int i = 0; i < 60; ++i) {
    auto* eagle = buildKind<Eagle>(Vec3(float(i % 10) * 90 - 400, 0, float(i / 10) * 80 - 200));
    eagle->crippleThreshold = 0;
    eagle->hitPoints = 1 << 30;
    eagle->timers[ENEMY_LIFE_TIMER].set(1e9f, 0);
    // Many laps of a loop inside the field: it never reaches the end.
    std::vector<Vec3> loop;
    for (int lap = 0; lap < 1000; ++lap)
      for (const Vec3& p : {Vec3(-300, 0, 250), Vec3(300, 0, 200), Vec3(250, 0, -250), Vec3(-250, 0, -200)})
        loop.push_back(p + Vec3(float(i % 7) * 10, 0, 0));
    eagle->setFlightPath(loop);
  }
  for (int i = 0; i < 40; ++i) {
    Shot* shot = fireShot<Shot>(playerShots, "shell1", 10, Vec3(float(i % 8) * 100 - 350, 0, float(i / 8) * 100 - 200));
    shot->frame.speed = 0;
    shot->frame.lastPosition = shot->frame.position + Vec3(0, 0, -20);
  }
  for (auto _ : state) {
    updateObjects(enemies, enemies.size(), 0.02f);
    for (Shot* shot : playerShots) shot->alive = 1;
    // Sparks of the hits would pile up.
    for (SpriteEffect* spark : looseEffects) delete spark;
    looseEffects.clear();
  }
  state.counters["enemies"] = static_cast<double>(enemies.size());
  tearDownWorld(device.get());
}
BENCHMARK(BM_EnemyPass60Eagles40Shots)->Unit(benchmark::kMicrosecond);

}  // namespace
