#pragma once
// A test fixture with the headless bundle installed and a small recording
// device, for tests that load textures or draw.

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_device.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"

namespace testing_support {

class RecordingDeviceTest : public ::testing::Test {
 public:
  void SetUp() override {
    recording = std::make_unique<RecordingDevice>(64, 64);
    device = recording->get();
  }
  void TearDown() override {
    recording.reset();
    device = nullptr;
  }

  platform::headless::HeadlessPlatform headless;
  std::unique_ptr<RecordingDevice> recording;
  platform::headless::HeadlessDevice* device = nullptr;
};

}  // namespace testing_support
