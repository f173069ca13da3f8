#pragma once
// The game application set up on the OpenGL device at 800 x 600 in a
// temporary copy of the stand-in data, as start-up leaves it: behind the
// main menu, its device already in the full-screen state.

#include "tests/sdl/gl_device_fixture.h"

#include <filesystem>

#include "game/game_application.h"
#include "game/random_seed.h"
#include "platform/headless/headless_platform.h"
#include "shell/input_devices.h"
#include "tests/game/world_fixture.h"

namespace gltest {

class GameOnGlTest : public GlDeviceTest {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;

  void SetUp() override {
    openDevice("game", kWidth, kHeight);
    if (HasFatalFailure()) return;
    folder_.copyData();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    timeOfDaySeed = [] { return 7u; };
    // Already full screen: the restore goes straight to its full work.
    application.device = device_;
    application.windowed = 0;
    application.presentParams = params_;
    device_->getBackBufferDesc(&application.backBufferDesc);
    device_->keepPresentedFrames(true);
    application.initOnce();
    application.createDeviceResources();
    application.restoreDeviceResources();
  }
  void TearDown() override {
    if (device_) {
      services_.system.keysHeld.clear();
      application.shutdown();
      releaseInputDevices();
      world_test::resetGameState();
      application.device = nullptr;
      std::filesystem::current_path(previous_);
    }
    GlDeviceTest::TearDown();
  }

  platform::headless::HeadlessPlatform services_;  // clock, keys, mouse and sound
  testing_support::TempDir folder_;
  std::filesystem::path previous_;
};

}  // namespace gltest
