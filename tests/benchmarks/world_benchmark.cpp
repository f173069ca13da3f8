// One frame of a busy fight on the recording device: the object half of the
// game update and the two object passes of the render, over 300 gun shots,
// 50 rockets trailing smoke and 300 glowing fragments. Everything stands
// still and lives for ever, so every frame does the same work.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/object_lists.h"
#include "game/rocket.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/world_fixture.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

using namespace world_test;

void keepForEver(SpaceObject& object) {
  object.frame.speed = 0;
  object.timers[0].set(1e9f, 1);
}

void BM_WorldStepAndDraw300Shots50Rockets300Debris(benchmark::State& state) {
  platform::headless::HeadlessPlatform services;
  testing_support::TempDir folder;
  folder.copyData();
  testing_support::RecordingDevice device(800, 600);
  setUpWorld(device.get(), folder.path().string());
  for (int i = 0; i < 300; ++i)
    keepForEver(*fireShot<Shot>(playerShots, "shell1", 10, Vec3(float(i % 30) * 30 - 450, 0, float(i / 30) * 40 - 350)));
  for (int i = 0; i < 50; ++i)
    keepForEver(*fireRocket<Rocket>(playerShots, 50, Vec3(float(i % 10) * 90 - 450, 0, float(i / 10) * 150 - 350)));
  for (int i = 0; i < 300; ++i) {
    Debris* debris = throwDebris(Vec3(float(i % 20) * 45 - 450, 0, float(i / 20) * 50 - 350), Vec3(1, 0, 0));
    keepForEver(*debris);
    debris->effects[0]->loopsLeft = EFFECT_ENDLESS_LOOPS;
    debris->effects[0]->colourRate.a = 0;
  }
  // Into the steady state of the smoke trails.
  stepWorldFor(0.5f);
  for (auto _ : state) {
    device->draws.clear();
    stepWorld();
    drawWorld(device.get());
  }
  state.counters["looseEffects"] = static_cast<double>(looseEffects.size());
  state.counters["draws"] = static_cast<double>(device->draws.size());
  tearDownWorld(device.get());
}
BENCHMARK(BM_WorldStepAndDraw300Shots50Rockets300Debris)->Unit(benchmark::kMicrosecond);

}  // namespace
