#pragma once
// The game world on the OpenGL device at 800 x 600, for pictures under the
// game's camera saved under test-output/.

#include "tests/game/world_fixture.h"
#include "tests/sdl/gl_device_fixture.h"

namespace gltest {

class WorldPicture : public GlDeviceTest {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;

  void SetUp() override {
    openDevice(kWidth, kHeight);
    if (HasFatalFailure()) return;
    folder_.copyData();
    world_test::setUpWorld(device_, folder_.path().string());
  }
  void TearDown() override {
    if (device_) world_test::tearDownWorld(device_);
    GlDeviceTest::TearDown();
  }

  testing_support::TempDir folder_;
};

}  // namespace gltest
