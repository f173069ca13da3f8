// A ".mdl" set (see model_set_input.h) through the model loader: a set that
// parses and passes the set check is posed and drawn through the recording
// device at a few frame times, blends and controller settings.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/animated_model.h"
#include "engine/model_file.h"
#include "platform/headless/headless_platform.h"
#include "tests/fuzz/model_set_input.h"

namespace {

// Poses and draws a decoded model set on a headless device that is made once and kept for all
// inputs. The images are consumed in order: main, textures if the main image has none, then the
// sequence groups. A set that runs short, fails to parse or fails the set check is dropped before
// the device is touched. The device's recorded draws and faults are cleared after each drawn
// input.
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

// Room for what the largest model's commands draw, bounded so a damaged count
// cannot make every input allocate a lot.
uint32_t vertexBufferBytes(const ModelFile& file) {
  // Starting at 1 keeps the buffer size above zero for a file without triangles.
  uint32_t most = 1;
  for (const auto& part : file.bodyParts)
    for (const auto& model : part.models) {
      uint32_t triangles = 0;
      for (const auto& mesh : model.meshes) triangles += mesh.commandTriangles;
      most = std::max(most, triangles);
    }
  // The meshes of one model are added up and the largest model decides, up to 4096 triangles:
  // models of 300 and 500 triangles give room for 500.
  return std::min<uint32_t>(most, 4096) * MODEL_TRIANGLE_BYTES;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> images = model_set_input::decode(data, size);
  if (images.empty()) return 0;
  size_t next = 0;
  ModelParseResult main = parseModelFile(std::move(images[next++]));
  if (!main.ok()) return 0;
  ModelFilePtr textures = main.file;
  if (main.file->textureCount == 0 && next < images.size()) {
    ModelParseResult companion = parseModelFile(std::move(images[next++]));
    if (!companion.ok()) return 0;
    textures = companion.file;
  }
  AnimatedModel model;
  std::vector<const ModelFile*> groupViews;
  for (int g = 1; g < main.file->sequenceGroupCount; ++g) {
    // The group count comes from the input itself, so it can promise more images than were
    // decoded.
    if (next >= images.size()) return 0;
    model.groupImages[size_t(g)] = rawModelFile(std::move(images[next++]));
    // These are plain pointers into images that model.groupImages holds, so they are good only as
    // long as model keeps them. Group 1 lands at index 0 here but at index 1 there.
    groupViews.push_back(model.groupImages[size_t(g)].get());
  }
  if (!checkModelSet(*main.file, *textures, groupViews).empty()) return 0;

  platform::Device* device = recordingDevice();
  auto* recording = static_cast<platform::headless::HeadlessDevice*>(device);
  model.header = main.file;
  model.textureHeader = textures;
  model.visible = 1;
  device->createVertexBuffer(vertexBufferBytes(*main.file), 0, platform::FVF_POSITION_COLOR_UV,
                             platform::POOL_MANAGED, &model.vertexBuffer);
  for (int sequence = 0; sequence < 2; ++sequence) {
    model.setSequenceIndex(sequence);
    for (float dt : {0.0f, 0.07f, 0.5f}) {
      model.advanceFrame(dt);
      // The three times spread each setting over its range: at 0.5 the controller gets 100, the
      // mouth 50, blending 45, body number 5 and skin number 2, while at 0 the controller gets
      // -100.
      model.setController(0, dt * 400 - 100);
      model.setMouth(dt * 100);
      model.setBlending(0, dt * 90);
      model.blending[1] = uint8_t(dt * 500);
      model.bodyNumber = int(dt * 10);
      model.skinNumber = int(dt * 4);
      model.draw(device, nullptr, 0);
    }
  }
  // The device outlives this call, so without clearing its records would pile up from one input to
  // the next.
  recording->draws.clear();
  recording->faults.clear();
  return 0;
}
