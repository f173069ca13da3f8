// One frame's worth of text and sprite effects on the recording device: the
// head-up display draws a few lines of text and a busy fight has a few
// hundred effects alive, each updated and drawn facing the camera.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/sprite_effect.h"
#include "engine/texture_tables.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"

namespace {

using namespace platform;

// The recording device keeps every draw; a frame starts with none.
void startFrame(testing_support::RecordingDevice& device) {
  device->draws.clear();
  device->beginScene();
}

void BM_FontDraw60Characters(benchmark::State& state) {
  headless::HeadlessPlatform services;
  testing_support::RecordingDevice device;
  BitmapFont text;
  text.create("font.tga", 16, 7, 32, 36.571430f, device.get());
  for (int i = 0; i < 95; ++i) text.widths[i] = 0.5f + 0.003f * i;
  text.restore(device.get());
  const std::string line = "SCORE 0001234500  WAVE 17  LIVES 3  ROCKETS 12 / 4 / 2  GO!!";
  for (auto _ : state) {
    startFrame(device);
    text.drawAligned(line, 500, 20, 0, 16, 20, 255, 255, 100, 255, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device.get(),
                     ALIGN_CENTRE, 1);
    device->endScene();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
  text.release();
}
BENCHMARK(BM_FontDraw60Characters);

void BM_SpriteEffects300UpdateAndDraw(benchmark::State& state) {
  headless::HeadlessPlatform services;
  testing_support::RecordingDevice device;
  emptyTextureTables();
  for (int i = 0; i < 8; ++i) {
    Texture* t = nullptr;
    device->createTexture(2, 2, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, &t);
    effectTextureCache.entries.push_back({"explosion" + std::to_string(i) + ".jpg", effectTextureCount});
    effectTextures[effectTextureCount++] = t;
  }
  std::vector<std::unique_ptr<SpriteEffect>> effects;
  for (int i = 0; i < 300; ++i)
    effects.push_back(std::make_unique<SpriteEffect>(
        float(i % 20) * 50 - 500, 0, float(i / 20) * 60 - 400, 20, 20, "explosion", "jpg", BLEND_SRCALPHA, BLEND_ONE,
        TOP_MODULATE, TOP_MODULATE, 255, 200, 100, 255, 0, 0, 0, 0, 8, 0.05f, 9999, 0, 0, 1, 10, 0, 0));
  BodyFrame camera;
  camera.position = Vec3(0, 700, -300);
  for (auto _ : state) {
    startFrame(device);
    device->setVertexShader(FVF_POSITION_COLOR_UV);
    for (auto& effect : effects) effect->update(0.016f);
    for (auto& effect : effects) effect->renderFacing(camera, device.get());
    device->endScene();
  }
  state.SetItemsProcessed(state.iterations() * 300);
  emptyTextureTables();
  currentTexture = nullptr;
}
BENCHMARK(BM_SpriteEffects300UpdateAndDraw);

}  // namespace
