#pragma once
// A recording device on the headless platform, for tests that load
// textures or draw.

#include <gtest/gtest.h>

#include "platform/headless/headless_device.h"
#include "platform/headless/headless_platform.h"

namespace testing_support {

class RecordingDeviceTest : public ::testing::Test {
 public:
  void SetUp() override {
    system = platform::services().graphics->createGraphicsSystem(120);
    platform::PresentParameters params;
    params.windowed = 1;
    params.backBufferWidth = 64;
    params.backBufferHeight = 64;
    params.backBufferFormat = platform::FORMAT_X8R8G8B8;
    platform::Device* made = nullptr;
    ASSERT_EQ(system->createDevice(0, platform::DEVICE_HAL, nullptr, platform::CREATE_HARDWARE_VERTEXPROCESSING,
                                   &params, &made),
              platform::RESULT_OK);
    device = static_cast<platform::headless::HeadlessDevice*>(made);
  }
  void TearDown() override {
    if (device) device->release();
    if (system) system->release();
  }

  platform::headless::HeadlessPlatform headless;
  platform::GraphicsSystem* system = nullptr;
  platform::headless::HeadlessDevice* device = nullptr;
};

}  // namespace testing_support
