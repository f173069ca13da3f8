#include "tests/support/recording_device.h"

#include <stdexcept>

#include "platform/services.h"

namespace testing_support {

RecordingDevice::RecordingDevice(uint32_t width, uint32_t height) {
  if (platform::services().graphics == nullptr) throw std::runtime_error("no headless bundle installed");
  graphics_ = platform::services().graphics->createGraphicsSystem(120);
  if (graphics_ == nullptr) throw std::runtime_error("no graphics system");
  platform::PresentParameters params;
  params.windowed = 1;
  params.backBufferWidth = width;
  params.backBufferHeight = height;
  params.backBufferFormat = platform::FORMAT_X8R8G8B8;
  params.enableAutoDepthStencil = 1;
  params.autoDepthStencilFormat = platform::FORMAT_D16;
  platform::Device* made = nullptr;
  if (platform::failed(graphics_->createDevice(0, platform::DEVICE_HAL, nullptr,
                                               platform::CREATE_SOFTWARE_VERTEXPROCESSING, &params, &made))) {
    graphics_->release();
    throw std::runtime_error("no recording device");
  }
  device_ = static_cast<platform::headless::HeadlessDevice*>(made);
}

RecordingDevice::~RecordingDevice() {
  if (device_) device_->release();
  if (graphics_) graphics_->release();
}

}  // namespace testing_support
