// The OpenGL device's state setters: each keeps the value in the game's own
// terms and marks what must reach OpenGL before the next draw.

#include <algorithm>

#include "platform/device_defaults.h"
#include "platform/sdl/gl_device.h"

namespace platform::sdl {

namespace {

// Slot indices run from 0 to 4095. The setters grow the table to index + 1 slots, so this limit
// bounds the memory one stray index can claim.
constexpr uint32_t kMaxLightIndex = 4096;  // room for any light list the game keeps

}  // namespace

// ---------------------------------------------------------------- states

Result GlDevice::setTransform(TransformType type, const Matrix& matrix) {
  // World and view share one dirty flag, projection has its own. An unknown type returns before
  // any flag is touched.
  switch (type) {
    case TRANSFORM_WORLD: world_ = matrix; break;
    case TRANSFORM_VIEW:
      view_ = matrix;
      lightsDirty_ = true;  // lights are given in world space, under the view
      break;
    case TRANSFORM_PROJECTION:
      projection_ = matrix;
      projectionDirty_ = true;
      // Leaves early so that a new projection does not also mark the world and view transforms.
      return RESULT_OK;
    default: return RESULT_INVALID_CALL;
  }
  transformsDirty_ = true;
  return RESULT_OK;
}

Result GlDevice::getTransform(TransformType type, Matrix* matrix) {
  if (!matrix) return RESULT_INVALID_CALL;
  // Reads come from the device's own copies, so they cost no round trip to OpenGL and return
  // exactly the matrix that was set.
  switch (type) {
    case TRANSFORM_WORLD: *matrix = world_; return RESULT_OK;
    case TRANSFORM_VIEW: *matrix = view_; return RESULT_OK;
    case TRANSFORM_PROJECTION: *matrix = projection_; return RESULT_OK;
    default: return RESULT_INVALID_CALL;
  }
}

Result GlDevice::setRenderState(RenderStateType state, uint32_t value) {
  if (state >= RENDER_STATE_COUNT) return RESULT_INVALID_CALL;
  // A repeated value returns before a flag is raised, so redundant calls from the game cause no
  // work at the next draw.
  if (renderStates_[state] == value) return RESULT_OK;
  renderStates_[state] = value;
  renderStatesDirty_ = true;
  // These two states also feed the texture stage and the material, so the general flag alone would
  // leave those parts stale.
  if (state == RS_TEXTUREFACTOR) stageDirty_ = true;
  if (state == RS_SPECULARENABLE) materialDirty_ = true;
  return RESULT_OK;
}

Result GlDevice::getRenderState(RenderStateType state, uint32_t* value) {
  if (state >= RENDER_STATE_COUNT || !value) return RESULT_INVALID_CALL;
  *value = renderStates_[state];
  return RESULT_OK;
}

Result GlDevice::setTextureStageState(uint32_t stage, TextureStageStateType state, uint32_t value) {
  if (stage >= TEXTURE_STAGE_COUNT || state >= TEXTURE_STAGE_STATE_COUNT) return RESULT_INVALID_CALL;
  if (stageStates_[stage][state] != value) {
    stageStates_[stage][state] = value;
    // Higher stages are stored and can be read back, but only a change to stage 0 marks work for
    // the next draw.
    if (stage == 0) stageDirty_ = true;
  }
  return RESULT_OK;
}

Result GlDevice::getTextureStageState(uint32_t stage, TextureStageStateType state, uint32_t* value) {
  if (stage >= TEXTURE_STAGE_COUNT || state >= TEXTURE_STAGE_STATE_COUNT || !value) return RESULT_INVALID_CALL;
  *value = stageStates_[stage][state];
  return RESULT_OK;
}

Result GlDevice::setTexture(uint32_t stage, Texture* texture) {
  if (stage >= TEXTURE_STAGE_COUNT) return RESULT_INVALID_CALL;
  auto* gl = static_cast<GlTexture*>(texture);  // only this device's textures reach it
  // Setting the texture already held is a no-op. Null passes through the cast unchanged and clears
  // the stage.
  if (textures_[stage] != gl) {
    holdResource<GlTexture>(textures_[stage], gl);
    if (stage == 0) stageDirty_ = true;
  }
  return RESULT_OK;
}

Result GlDevice::setMaterial(const Material& material) {
  material_ = material;
  materialDirty_ = true;
  return RESULT_OK;
}

Result GlDevice::setLight(uint32_t index, const Light& light) {
  if (index >= kMaxLightIndex) return RESULT_INVALID_CALL;
  if (light.type != LIGHT_POINT && light.type != LIGHT_SPOT && light.type != LIGHT_DIRECTIONAL)
    return RESULT_INVALID_CALL;
  // Setting light 5 in an empty table makes six slots, with 0 to 4 default-made.
  if (index >= lights_.size()) lights_.resize(index + 1);
  lights_[index].light = light;
  // The enabled flag is left alone, so a light that is on can be redefined without switching it
  // off first.
  lights_[index].set = true;
  lightsDirty_ = true;
  return RESULT_OK;
}

Result GlDevice::lightEnable(uint32_t index, bool enable) {
  if (index >= kMaxLightIndex) return RESULT_INVALID_CALL;
  if (index >= lights_.size()) {
    // A slot past the end was never enabled, so turning it off succeeds without growing the table.
    if (!enable) return RESULT_OK;
    lights_.resize(index + 1);
  }
  LightSlot& slot = lights_[index];
  // Past this line the state really changes. When enabling, this slot is therefore still off and
  // is not in the count below.
  if (slot.enabled == enable) return RESULT_OK;
  if (enable) {
    const auto on = std::count_if(lights_.begin(), lights_.end(), [](const LightSlot& s) { return s.enabled; });
    if (static_cast<uint32_t>(on) >= kMaxEnabledLights) return RESULT_INVALID_CALL;
    // A slot enabled before it was set holds the default white directional light.
    if (!slot.set) {
      slot.light = defaultLight();
      slot.set = true;
    }
  }
  slot.enabled = enable;
  lightsDirty_ = true;
  return RESULT_OK;
}

Result GlDevice::setViewport(const Viewport& viewport) {
  // The sums are made in 64 bits so they cannot wrap: x = 4294967295 with width 2 gives 4294967297
  // and is refused, where 32 bits would give 1 and pass.
  const uint64_t right = static_cast<uint64_t>(viewport.x) + viewport.width;
  const uint64_t bottom = static_cast<uint64_t>(viewport.y) + viewport.height;
  // The depth range is tested as a negated whole so that a NaN, for which every comparison is
  // false, is refused as well. The limit is the back buffer even while drawing into a texture,
  // which setRenderTarget keeps within that size.
  if (viewport.width == 0 || viewport.height == 0 || right > params_.backBufferWidth ||
      bottom > params_.backBufferHeight || !(viewport.minZ >= 0 && viewport.maxZ <= 1 && viewport.minZ <= viewport.maxZ))
    return RESULT_INVALID_CALL;
  viewport_ = viewport;
  viewportDirty_ = renderStatesDirty_ = projectionDirty_ = true;  // point scale and screen mapping follow it
  return RESULT_OK;
}

Result GlDevice::getViewport(Viewport* viewport) {
  if (!viewport) return RESULT_INVALID_CALL;
  *viewport = viewport_;
  return RESULT_OK;
}

Result GlDevice::setGammaRamp(uint32_t, const GammaRamp& ramp) {
  gamma_ = ramp;
  // The presenter issues OpenGL calls straight away, unlike the other setters here, so the context
  // has to be current first.
  context_->makeCurrent();
  presenter_.setGammaRamp(ramp);
  stageDirty_ = true;  // the upload went through the texture units
  return RESULT_OK;
}

void GlDevice::getGammaRamp(GammaRamp* ramp) {
  if (ramp) *ramp = gamma_;
}

Result GlDevice::setVertexShader(uint32_t fvf) {
  // A stride of 0 marks a vertex format that cannot be laid out. The format in use then stays as
  // it was.
  if (vertexFormatStride(fvf) == 0) return RESULT_INVALID_CALL;
  fvf_ = fvf;
  return RESULT_OK;
}

Result GlDevice::setStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) {
  // There is a single vertex stream, number 0.
  if (stream != 0) return RESULT_INVALID_CALL;
  holdResource<GlVertexBuffer>(stream_, static_cast<GlVertexBuffer*>(buffer));
  streamStride_ = stride;
  return RESULT_OK;
}

Result GlDevice::setIndices(IndexBuffer* buffer, uint32_t baseVertex) {
  // Null is accepted and leaves no index buffer set. A real buffer must hold 16-bit indices.
  if (buffer && buffer->format() != FORMAT_INDEX16) return RESULT_INVALID_CALL;
  holdResource<GlIndexBuffer>(indices_, static_cast<GlIndexBuffer*>(buffer));
  baseVertex_ = baseVertex;
  return RESULT_OK;
}

}  // namespace platform::sdl
