#pragma once
// A recording device inside a scene, with helpers that put made-up textures
// straight into a texture table and read back what a draw was given.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/texture_tables.h"
#include "engine/vertex_layouts.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"

namespace effects_test {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    emptyTextureTables();
    currentTexture = nullptr;
    device->beginScene();
    // Effects, the background and the dust draw in the format their caller set.
    device->setVertexShader(platform::FVF_POSITION_COLOR_UV);
  }
  void TearDown() override {
    device->endScene();
    EXPECT_TRUE(device->faults.empty()) << device->faults.front();
    emptyTextureTables();
    currentTexture = nullptr;
  }

  // A 2 x 2 texture under `name` at the table's next index, as if loaded.
  platform::Texture* placeTexture(TextureCache& cache, platform::Texture** textures, int& count,
                                  const std::string& name) {
    platform::Texture* t = nullptr;
    device->createTexture(2, 2, 1, 0, platform::FORMAT_A8R8G8B8, platform::POOL_MANAGED, &t);
    cache.entries.push_back({name, count});
    textures[count++] = t;
    return t;
  }
  platform::Texture* placeEffectTexture(const std::string& name) {
    return placeTexture(effectTextureCache, effectTextures, effectTextureCount, name);
  }

  template <typename Vertex>
  static std::vector<Vertex> verticesOf(const platform::headless::DrawRecord& draw) {
    std::vector<Vertex> out(draw.vertices.size() / sizeof(Vertex));
    std::memcpy(out.data(), draw.vertices.data(), out.size() * sizeof(Vertex));
    return out;
  }
  uint32_t renderState(const platform::headless::DrawRecord& draw, platform::RenderStateType s) const {
    return draw.state.renderStates[s];
  }
  uint32_t stageState(const platform::headless::DrawRecord& draw, platform::TextureStageStateType s) const {
    return draw.state.stageStates[0][s];
  }

  platform::headless::HeadlessPlatform services;
  testing_support::RecordingDevice device{800, 600};
};

}  // namespace effects_test
