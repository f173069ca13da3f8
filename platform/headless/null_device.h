#pragma once
// A device that accepts every call of a frame and keeps nothing: no states,
// no draws, no clears, no log lines. Its resources are the recording
// device's, so the game loads and plays on it as usual; what a frame costs
// on it is the game's own work, not a recorder's. Reads answer the states a
// fresh device starts with.

#include "platform/headless/headless_device.h"

namespace platform::headless {

class NullDevice : public HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;

  Result clear(uint32_t, Color32, float, uint32_t) override { return RESULT_OK; }
  Result beginScene() override { return RESULT_OK; }
  Result endScene() override { return RESULT_OK; }
  Result present() override { return RESULT_OK; }

  Result setTransform(TransformType, const Matrix&) override { return RESULT_OK; }
  Result setRenderState(RenderStateType, uint32_t) override { return RESULT_OK; }
  Result setTextureStageState(uint32_t, TextureStageStateType, uint32_t) override { return RESULT_OK; }
  Result setTexture(uint32_t, Texture*) override { return RESULT_OK; }
  Result setMaterial(const Material&) override { return RESULT_OK; }
  Result setLight(uint32_t, const Light&) override { return RESULT_OK; }
  Result lightEnable(uint32_t, bool) override { return RESULT_OK; }
  Result setViewport(const Viewport&) override { return RESULT_OK; }
  Result setGammaRamp(uint32_t, const GammaRamp&) override { return RESULT_OK; }

  Result setVertexShader(uint32_t) override { return RESULT_OK; }
  Result setStreamSource(uint32_t, VertexBuffer*, uint32_t) override { return RESULT_OK; }
  Result setIndices(IndexBuffer*, uint32_t) override { return RESULT_OK; }
  Result drawPrimitive(PrimitiveType, uint32_t, uint32_t) override { return RESULT_OK; }
  Result drawIndexedPrimitive(PrimitiveType, uint32_t, uint32_t, uint32_t, uint32_t) override {
    return RESULT_OK;
  }
  Result drawPrimitiveUP(PrimitiveType, uint32_t, const void*, uint32_t) override { return RESULT_OK; }
};

}  // namespace platform::headless
