// One heavy frame of play, the game update and the game render with the
// head-up display, through the real game application: 80 enemies, 300 shots,
// 400 loose effects and 150 fragments, on the recording device, on a null
// device that keeps nothing (the game's own work alone) and on the OpenGL
// device (run with SDL_VIDEODRIVER=offscreen where there is no display).
// Everything stands still and lives for ever, so every frame does the same
// work; "allocations" counts the heap allocations of one frame. The busiest
// waves are measured in flight on the null device too, the ship kept alive.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/music_player.h"
#include "frontend/episode_choice.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "game/object_lists.h"
#include "game/random_seed.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/gl_device.h"
#include "platform/sdl/gl_graphics_system.h"
#include "platform/sdl/sdl_window.h"
#include "shell/input_devices.h"
#include "waves/wave_sequencer.h"
#include "tests/benchmarks/benchmark_present_params.h"
#include "tests/game/frame_driver_fixture.h"
#include "tests/game/world_fixture.h"

namespace {
// Atomic because operator new may run on any thread; relaxed order is enough for a plain count
// that guards no other data.
std::atomic<size_t> heapAllocations{0};
}

// The counting operators pair malloc with free themselves; GCC does not see
// that once both are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // Replacing the global operator counts allocations across the whole program, including array
  // new, whose default form calls this one. Direct calls of malloc are not counted.
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for a size of 0, which would be taken for a lack of memory here, so at
  // least one byte is asked for.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;

// Stops the object and puts its first timer far beyond the length of a run. Some objects may have
// no timers, hence the test.
void keepForEver(SpaceObject& object) {
  object.frame.speed = 0;
  if (!object.timers.empty()) object.timers[0].set(1e9f, 1);
}

// The fight, on the game that was just started.
void fillTheField() {
  // Rows of 16: x runs from -420 to 405 and z from 150 to 390. Even numbers get one model and odd
  // numbers the other.
  for (int i = 0; i < 80; ++i) {
    auto* enemy = new Enemy();
    enemies.push_back(enemy);
    enemy->activate();
    enemy->loadModel(i % 2 ? "shuttle4.x" : "pirania.x");
    enemy->frame.position = Vec3(float(i % 16) * 55 - 420, 0, float(i / 16) * 60 + 150);
    enemy->waypoints.clear();
    keepForEver(*enemy);
  }
  // Rows of 30 with z from -350 to -170, so the grid of shots ends well short of the enemies,
  // which begin at z 150.
  for (int i = 0; i < 300; ++i) {
    Shot* shot = world_test::fireShot<Shot>(playerShots, "shell1", 10,
                                            Vec3(float(i % 30) * 30 - 450, 0, float(i / 30) * 20 - 350));
    keepForEver(*shot);
  }
  for (int i = 0; i < 400; ++i)
    looseEffects.push_back(new SpriteEffect(float(i % 20) * 45 - 450, 0, float(i / 20) * 45 - 400, 20, 20,
                                            "explosion1_", "jpg", BLEND_SRCALPHA, 2, 4, 4, 255, 255, 255, 200, 0,
                                            0, 0, 0, 20, 0.05f, EFFECT_ENDLESS_LOOPS, 0, 0, 0, 0, 0, 0));
  for (int i = 0; i < 150; ++i) {
    Debris* debris = world_test::throwDebris(Vec3(float(i % 15) * 60 - 450, 0, float(i / 15) * 60 - 300),
                                             Vec3(1, 0, 0));
    keepForEver(*debris);
    // The fragment carries an effect of its own, which keepForEver does not touch; it must not run
    // out of loops or change its alpha either.
    debris->effects[0]->loopsLeft = EFFECT_ENDLESS_LOOPS;
    debris->effects[0]->colourRate.a = 0;
  }
  bossHitPoints = 600;
}

// Needs a started game, since it uses players[0]. Fuel and boss hit points are refilled before the
// update, so losses cannot add up over thousands of frames. The fixed step of 0.02 makes each
// update advance the game equally, however long the frame really took.
void oneFrame(Device* device) {
  players[0]->fuel = 100;
  bossHitPoints = 600;
  application.elapsed = 0.02f;
  application.updateGame();
  beginScene(device, camera);
  application.renderGame();
  endScene(device);
}

// `warmUp` frames into the steady state, then one frame an iteration.
template <typename Frame, typename ClearRecords>
void measure(benchmark::State& state, int warmUp, Frame frame, ClearRecords clearRecords) {
  for (int i = 0; i < warmUp; ++i) frame();
  size_t allocations = 0;
  for (auto _ : state) {
    clearRecords();
    const size_t before = heapAllocations.load(std::memory_order_relaxed);
    frame();
    allocations += heapAllocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["enemies"] = static_cast<double>(enemies.size());
  state.counters["looseEffects"] = static_cast<double>(looseEffects.size());
}

template <typename ClearRecords>
void measureHeavyFrame(benchmark::State& state, Device* device, ClearRecords clearRecords) {
  measure(state, 25, [device] { oneFrame(device); }, clearRecords);
}

// The game started on a null device, the call log kept no more; false (and
// the benchmark skipped) when it did not start.
bool startOnNullDevice(game_test::FrameDriver& driver, benchmark::State& state) {
  driver.platform.graphics.nullDevices = true;
  if (!driver.boot()) {
    state.SkipWithError("the game did not start");
    return false;
  }
  driver.startGame(1);
  driver.platform.log.keeping = false;
  return true;
}

void BM_GameFrameHeavyRecording(benchmark::State& state) {
  game_test::FrameDriver driver;
  if (!driver.boot()) {
    state.SkipWithError("the game did not start");
    return;
  }
  driver.startGame(1);
  fillTheField();
  auto* device = driver.device();
  measureHeavyFrame(state, device, [device] {
    device->draws.clear();
    device->clears.clear();
  });
  state.counters["draws"] = static_cast<double>(device->draws.size());
}
BENCHMARK(BM_GameFrameHeavyRecording)->Unit(benchmark::kMicrosecond);

void BM_GameFrameHeavyNull(benchmark::State& state) {
  game_test::FrameDriver driver;
  if (!startOnNullDevice(driver, state)) return;
  fillTheField();
  measureHeavyFrame(state, driver.device(), [] {});
}
BENCHMARK(BM_GameFrameHeavyNull)->Unit(benchmark::kMicrosecond);

// Wave N entered on an emptied field and flown for three seconds; then a
// fixed run of frames (the wave moves on, so each run is the same run). The
// ship holds its gun's trigger and never dies.
void BM_GameFrameWaveNull(benchmark::State& state) {
  const int wave = static_cast<int>(state.range(0));
  game_test::FrameDriver driver;
  if (!startOnNullDevice(driver, state)) return;
  for (Enemy* enemy : enemies) delete enemy;  // the first wave's; the ship stays
  enemies.clear();
  waveSequencer.setWave(wave);
  driver.holdKey(KEY_SPACE);
  measure(
      state, 150,
      [device = driver.device()] {
        players[0]->hitPoints = 100;
        lives = 3;
        oneFrame(device);
      },
      [] {});
  state.counters["enemyShots"] = static_cast<double>(enemyShots.size());
  state.counters["playerShots"] = static_cast<double>(playerShots.size());
}
BENCHMARK(BM_GameFrameWaveNull)
    ->Arg(26)
    ->Arg(64)
    ->Arg(66)
    ->Arg(68)
    ->Arg(83)
    ->Arg(84)
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

void BM_GameFrameHeavyOpenGl(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  platform::headless::HeadlessPlatform services;  // clock, keys, mouse, sound
  testing_support::TempDir folder;
  folder.copyData();
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  timeOfDaySeed = [] { return 7u; };

  sdl::SdlWindow window;
  window.sdl = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  auto* system = new sdl::GlGraphicsSystem();
  PresentParameters p = benchmarkPresentParams();
  Device* made = nullptr;
  if (!window.sdl || failed(system->createDevice(0, DEVICE_HAL, &window, CREATE_HARDWARE_VERTEXPROCESSING, &p,
                                                 &made))) {
    state.SkipWithError("no OpenGL device");
  } else {
    auto* device = static_cast<sdl::GlDevice*>(made);
    application.device = device;
    application.windowed = 0;
    application.presentParams = p;
    device->getBackBufferDesc(&application.backBufferDesc);
    application.initOnce();
    application.createDeviceResources();
    application.restoreDeviceResources();
    startEpisode1();
    fillTheField();
    measureHeavyFrame(state, device, [device] { device->finish(); });
    application.shutdown();
    releaseInputDevices();
    device->release();
  }
  world_test::resetGameState();
  application.device = nullptr;
  system->release();
  if (window.sdl) SDL_DestroyWindow(window.sdl);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_GameFrameHeavyOpenGl)->Unit(benchmark::kMicrosecond);

}  // namespace
