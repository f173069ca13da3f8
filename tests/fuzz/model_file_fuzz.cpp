// Bytes as a ".mdl" main file (holding its own textures, one sequence group):
// a file that parses and passes the set check is posed and drawn through the
// recording device at a few frame times, blends and controller settings.
#include <cstdint>
#include <vector>

#include "engine/animated_model.h"
#include "engine/model_file.h"
#include "platform/headless/headless_platform.h"

namespace {

platform::Device* recordingDevice() {
  static platform::headless::HeadlessPlatform headless;
  static platform::Device* device = [] {
    platform::GraphicsSystem* system = platform::services().graphics->createGraphicsSystem(120);
    platform::PresentParameters params;
    params.windowed = 1;
    params.backBufferWidth = 64;
    params.backBufferHeight = 64;
    params.backBufferFormat = platform::FORMAT_X8R8G8B8;
    platform::Device* made = nullptr;
    system->createDevice(0, platform::DEVICE_HAL, nullptr, platform::CREATE_HARDWARE_VERTEXPROCESSING, &params,
                         &made);
    made->beginScene();
    return made;
  }();
  return device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModelParseResult parsed = parseModelFile(std::vector<uint8_t>(data, data + size));
  if (!parsed.ok()) return 0;
  if (!checkModelSet(*parsed.file, *parsed.file, {}).empty()) return 0;
  platform::Device* device = recordingDevice();
  auto* recording = static_cast<platform::headless::HeadlessDevice*>(device);
  AnimatedModel model;
  model.header = parsed.file;
  model.textureHeader = parsed.file;
  model.visible = 1;
  device->createVertexBuffer(72 * 16, 0, platform::FVF_POSITION_COLOR_UV, platform::POOL_MANAGED,
                             &model.vertexBuffer);
  for (int sequence = 0; sequence < 2; ++sequence) {
    model.setSequenceIndex(sequence);
    for (float dt : {0.0f, 0.07f, 0.5f}) {
      model.advanceFrame(dt);
      model.setController(0, dt * 400 - 100);
      model.setMouth(dt * 100);
      model.setBlending(0, dt * 90);
      model.blending[1] = uint8_t(dt * 500);
      model.bodyNumber = int(dt * 10);
      model.skinNumber = int(dt * 4);
      model.draw(device, nullptr, 0);
    }
  }
  recording->draws.clear();
  recording->faults.clear();
  return 0;
}
