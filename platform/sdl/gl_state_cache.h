#pragma once
// What the device last handed OpenGL, state by state, so that a draw sends
// only what differs: every call re-validates part of the driver's pipeline,
// and a frame of play would otherwise make thousands of them.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "platform/sdl/gl_api.h"

namespace platform::sdl {

enum class GlSlot : uint8_t {
  // Capabilities and client arrays: one word, on or off.
  kDepthTest,
  kDepthClamp,
  kCullFace,
  kDither,
  kBlend,
  kAlphaTest,
  kFog,
  kLighting,
  kNormalize,
  kPointSprite,
  kColorMaterial,
  kScissorTest,
  kLight0,
  kLight7 = kLight0 + 7,
  kNormalArray,
  kColorArray,
  kTexCoordArray,
  kVertexArray,
  // Values.
  kViewport,
  kScissor,
  kDepthRange,
  kDepthMask,
  kDepthFunc,
  kCullFaceSide,
  kPolygonMode,
  kShadeModel,
  kBlendFunc,
  kBlendEquation,
  kAlphaFunc,
  kFogMode,
  kFogColor,
  kFogRange,  // start, end, density
  kAmbient,
  kLocalViewer,
  kPointSize,
  kPointAttenuation,
  kPointSizeRange,
  kCoordReplace,
  kMaterialDiffuse,
  kMaterialAmbient,
  kMaterialSpecular,
  kMaterialEmission,
  kMaterialShininess,
  kTextureFactor,
  kStageOps,
  kCurrentNormal,
  kCurrentColor,
  kCurrentTexCoord,
  kMatrixMode,
  kClearColor,
  kClearDepth,
  kColorMask,
  kCount
};

class GlStateCache {
 public:
  static constexpr size_t kWords = 6;

  // OpenGL was changed behind the cache's back: everything goes again.
  void forget() { std::fill(std::begin(known_), std::end(known_), false); }
  void forget(GlSlot slot) { known_[index(slot)] = false; }

  // True when the slot held other values, or none known; it holds these now
  // and the caller hands them to OpenGL.
  bool changed(GlSlot slot, std::initializer_list<uint32_t> words) {
    return changed(slot, words.begin(), std::min(words.size(), kWords));
  }
  bool changed(GlSlot slot, const float* values, size_t count) {
    uint32_t words[kWords] = {};
    std::memcpy(words, values, std::min(count, kWords) * sizeof(float));
    return changed(slot, words, std::min(count, kWords));
  }

  void enable(GlSlot slot, GLenum cap, bool on) {
    if (changed(slot, {on ? 1u : 0u})) on ? glEnable(cap) : glDisable(cap);
  }
  void clientArray(GlSlot slot, GLenum array, bool on) {
    if (changed(slot, {on ? 1u : 0u})) on ? glEnableClientState(array) : glDisableClientState(array);
  }
  void matrixMode(GLenum mode) {
    if (changed(GlSlot::kMatrixMode, {mode})) glMatrixMode(mode);
  }

 private:
  static size_t index(GlSlot slot) { return static_cast<size_t>(slot); }
  bool changed(GlSlot slot, const uint32_t* words, size_t count) {
    const size_t i = index(slot);
    uint32_t padded[kWords] = {};
    std::copy_n(words, count, padded);
    if (known_[i] && std::equal(padded, padded + kWords, values_[i])) return false;
    std::copy_n(padded, kWords, values_[i]);
    known_[i] = true;
    return true;
  }

  bool known_[static_cast<size_t>(GlSlot::kCount)] = {};
  uint32_t values_[static_cast<size_t>(GlSlot::kCount)][kWords] = {};
};

}  // namespace platform::sdl
