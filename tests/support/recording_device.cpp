/*
 * Creates a graphics system and then a device from the installed headless bundle, and owns both
 * until the object ends. The size-only constructor fills in windowed parameters and delegates to
 * the other one, which throws when any step fails.
 */
#include "tests/support/recording_device.h"

#include <stdexcept>

#include "platform/services.h"

namespace testing_support {

namespace {

platform::PresentParameters windowed(uint32_t width, uint32_t height) {
  platform::PresentParameters params;
  params.windowed = 1;
  params.backBufferWidth = width;
  params.backBufferHeight = height;
  params.backBufferFormat = platform::FORMAT_X8R8G8B8;
  params.enableAutoDepthStencil = 1;
  params.autoDepthStencilFormat = platform::FORMAT_D16;
  return params;
}

}  // namespace

RecordingDevice::RecordingDevice(uint32_t width, uint32_t height)
    : RecordingDevice(windowed(width, height), platform::CREATE_SOFTWARE_VERTEXPROCESSING) {}

RecordingDevice::RecordingDevice(const platform::PresentParameters& params, uint32_t behaviorFlags) {
  if (platform::services().graphics == nullptr) throw std::runtime_error("no headless bundle installed");
  graphics_ = platform::services().graphics->createGraphicsSystem(120);
  if (graphics_ == nullptr) throw std::runtime_error("no graphics system");
  // createDevice takes a writable pointer, so it gets a copy and the caller's parameters stay as
  // they were.
  platform::PresentParameters asked = params;
  platform::Device* made = nullptr;
  if (platform::failed(graphics_->createDevice(0, platform::DEVICE_HAL, nullptr, behaviorFlags, &asked, &made))) {
    // The destructor does not run when a constructor throws, so the system is released here.
    graphics_->release();
    throw std::runtime_error("no recording device");
  }
  device_ = static_cast<platform::headless::HeadlessDevice*>(made);
}

void RecordingDevice::releaseDevice() {
  if (device_) device_->release();
  // Cleared so that the destructor does not release the device a second time.
  device_ = nullptr;
}

RecordingDevice::~RecordingDevice() {
  releaseDevice();
  if (graphics_) graphics_->release();
}

}  // namespace testing_support
