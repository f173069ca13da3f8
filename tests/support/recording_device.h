#pragma once
// A windowed recording device on the installed headless bundle (construct a
// platform::headless::HeadlessPlatform first), released with the object.

#include <cstdint>

#include "platform/graphics.h"
#include "platform/headless/headless_device.h"

namespace testing_support {

class RecordingDevice {
 public:
  explicit RecordingDevice(uint32_t width = 640, uint32_t height = 480);
  ~RecordingDevice();
  RecordingDevice(const RecordingDevice&) = delete;
  RecordingDevice& operator=(const RecordingDevice&) = delete;

  platform::headless::HeadlessDevice* get() const { return device_; }
  platform::headless::HeadlessDevice* operator->() const { return device_; }

 private:
  platform::GraphicsSystem* graphics_ = nullptr;
  platform::headless::HeadlessDevice* device_ = nullptr;
};

}  // namespace testing_support
