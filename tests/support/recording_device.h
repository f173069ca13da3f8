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
  // A device made with these parameters and behaviour flags.
  RecordingDevice(const platform::PresentParameters& params, uint32_t behaviorFlags);
  ~RecordingDevice();
  RecordingDevice(const RecordingDevice&) = delete;
  RecordingDevice& operator=(const RecordingDevice&) = delete;

  platform::headless::HeadlessDevice* get() const { return device_; }
  platform::headless::HeadlessDevice* operator->() const { return device_; }
  platform::GraphicsSystem* system() const { return graphics_; }
  // Gives the device back now; the graphics system stays until the object goes.
  void releaseDevice();

 private:
  platform::GraphicsSystem* graphics_ = nullptr;
  platform::headless::HeadlessDevice* device_ = nullptr;
};

}  // namespace testing_support
