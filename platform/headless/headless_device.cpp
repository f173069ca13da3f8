/*
 * Stands in for a graphics device by keeping state and copying what draws read, with nothing
 * rendered. Setters overwrite `state`; a draw goes through checkDraw and its own range checks, and
 * then recordDraw stores a snapshot of that state, so a refused draw leaves no record. Draws need
 * an open scene and a vertex format, while present needs the scene closed. The constructor and a
 * successful reset both go through restoreDefaultStates, which takes the viewport size from
 * presentParams.
 */
#include "platform/headless/headless_device.h"

#include <cstring>

#include "platform/device_defaults.h"
#include "platform/pixel_formats.h"

namespace platform::headless {

// Lists need separate vertices and strips or fans share them: 4 triangles take 12 vertices as a
// list but 6 as a strip. The 0 for an unknown type makes checkDraw refuse the draw.
uint32_t verticesForPrimitives(PrimitiveType type, uint32_t count) {
  switch (type) {
    case PRIMITIVE_POINT_LIST: return count;
    case PRIMITIVE_LINE_LIST: return count * 2;
    case PRIMITIVE_LINE_STRIP: return count + 1;
    case PRIMITIVE_TRIANGLE_LIST: return count * 3;
    case PRIMITIVE_TRIANGLE_STRIP:
    case PRIMITIVE_TRIANGLE_FAN: return count + 2;
  }
  return 0;
}

HeadlessDevice::HeadlessDevice(SharedCounts counts, CallLog& log, uint32_t adapter,
                               DeviceType type, uint32_t behaviorFlags,
                               const PresentParameters& params, const DeviceCaps& caps)
    : adapter(adapter),
      deviceType(type),
      behaviorFlags(behaviorFlags),
      presentParams(params),
      caps(caps),
      counts_(std::move(counts)),
      log_(log) {
  ++counts_->devices;
  // A straight ramp over the full 16-bit range: 257 maps 255 to exactly 65535, and 128 to 32896.
  // It is set here and not in restoreDefaultStates, so a reset keeps the current ramp.
  for (int i = 0; i < 256; ++i) {
    const uint16_t level = static_cast<uint16_t>(i * 257);
    gammaRamp.red[i] = gammaRamp.green[i] = gammaRamp.blue[i] = level;
  }
  restoreDefaultStates();
}

HeadlessDevice::~HeadlessDevice() {
  // Runs first, while the members are still whole for the callback to read.
  if (onDestroyed) onDestroyed(this);
  --counts_->devices;
  log_.add("device.destroyed");
}

// Reads presentParams, so those must be in place before the call. The records, counters, gamma
// ramp and cursor position are left alone, which lets a test look back across a reset.
void HeadlessDevice::restoreDefaultStates() {
  const bool depth = presentParams.enableAutoDepthStencil != 0;
  for (uint32_t s = 0; s < RENDER_STATE_COUNT; ++s) state.renderStates[s] = defaultRenderState(s, depth);
  for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
    for (uint32_t s = 0; s < TEXTURE_STAGE_STATE_COUNT; ++s)
      state.stageStates[stage][s] = defaultTextureStageState(stage, s);
  state.world = state.view = state.projection = identityMatrix();
  state.textureTransforms.fill(identityMatrix());
  state.material = Material{};
  state.lights.clear();
  state.enabledLights.clear();
  state.textures.fill(nullptr);
  state.renderTarget = nullptr;
  state.vertexShader = 0;
  state.viewport = Viewport{0, 0, presentParams.backBufferWidth, presentParams.backBufferHeight, 0, 1};
  streamSource = nullptr;
  streamStride = 0;
  indices = nullptr;
  baseVertex = 0;
  inScene = false;
}

// For misuse a test should notice. Setters and getters that return RESULT_INVALID_CALL directly
// leave no line in `faults` or the log.
Result HeadlessDevice::fault(const std::string& what) {
  faults.push_back(what);
  log_.add("device.fault " + what);
  return RESULT_INVALID_CALL;
}

Result HeadlessDevice::reset(PresentParameters* params) {
  if (!params) return fault("reset without parameters");
  Result result = RESULT_OK;
  // Each call with parameters takes one scripted result; a null call returns earlier and uses none
  // up.
  if (!resetResults.empty()) {
    result = resetResults.front();
    resetResults.pop_front();
  }
  log_.add("device.reset " + std::to_string(params->backBufferWidth) + "x" +
           std::to_string(params->backBufferHeight) + " windowed=" +
           std::to_string(params->windowed) + (failed(result) ? " failed" : ""));
  // A failed reset keeps the old parameters and state, and leaves the device asking for another
  // reset.
  if (failed(result)) {
    cooperativeLevel = RESULT_DEVICE_NOT_RESET;
    return result;
  }
  // Must come before restoreDefaultStates, or the new viewport would get the old back buffer's
  // size.
  presentParams = *params;
  restoreDefaultStates();
  cooperativeLevel = RESULT_OK;
  ++resets;
  return RESULT_OK;
}

// A present on a lost device is still logged and counted, but takes no time on the pacing clock
// and ignores presentResult.
Result HeadlessDevice::present() {
  if (inScene) return fault("present inside a scene");
  log_.add("device.present");
  ++presents;
  if (failed(cooperativeLevel)) return RESULT_DEVICE_LOST;
  if (pacingClock) {
    // Taken before the swap's time is added, so the pacer can tell how long the swap took: with
    // swapSeconds 0.004 and a start at 2.0, it is given 2.0 and a clock at 2.004.
    const double swapStart = pacingClock->now;
    pacingClock->advance(swapSeconds);
    pacer.afterSwap(*pacingClock, swapStart);
  }
  return presentResult;
}

Result HeadlessDevice::getBackBufferDesc(SurfaceDesc* desc) {
  if (!desc) return RESULT_INVALID_CALL;
  *desc = SurfaceDesc{};
  desc->format = presentParams.backBufferFormat;
  desc->type = RESOURCE_SURFACE;
  desc->usage = USAGE_RENDER_TARGET;
  desc->width = presentParams.backBufferWidth;
  desc->height = presentParams.backBufferHeight;
  // In bytes: 640 by 480 at 4 bytes a pixel is 1228800.
  desc->size = desc->width * desc->height * formatBytesPerPixel(desc->format);
  return RESULT_OK;
}

Result HeadlessDevice::getDeviceCaps(DeviceCaps* out) {
  if (!out) return RESULT_INVALID_CALL;
  *out = caps;
  return RESULT_OK;
}

void HeadlessDevice::setCursorPosition(int x, int y, uint32_t) {
  cursorX = x;
  cursorY = y;
}

Result HeadlessDevice::clear(uint32_t flags, Color32 color, float z, uint32_t stencil) {
  // Accepted inside or outside a scene; the record notes which, so a test can judge it.
  clears.push_back({flags, color, z, stencil, inScene});
  log_.add("device.clear");
  return RESULT_OK;
}

Result HeadlessDevice::beginScene() {
  if (inScene) return fault("nested begin scene");
  inScene = true;
  log_.add("device.beginScene");
  return RESULT_OK;
}

Result HeadlessDevice::endScene() {
  if (!inScene) return fault("end scene without a begin");
  inScene = false;
  log_.add("device.endScene");
  return RESULT_OK;
}

// Each texture stage has its own matrix, found by its distance from TRANSFORM_TEXTURE0. A type
// outside the known ones changes nothing.
Result HeadlessDevice::setTransform(TransformType type, const Matrix& matrix) {
  if (type == TRANSFORM_WORLD) state.world = matrix;
  else if (type == TRANSFORM_VIEW) state.view = matrix;
  else if (type == TRANSFORM_PROJECTION) state.projection = matrix;
  else if (type >= TRANSFORM_TEXTURE0 && type < TRANSFORM_TEXTURE0 + TEXTURE_STAGE_COUNT)
    state.textureTransforms[type - TRANSFORM_TEXTURE0] = matrix;
  else return RESULT_INVALID_CALL;
  return RESULT_OK;
}

Result HeadlessDevice::getTransform(TransformType type, Matrix* matrix) {
  if (!matrix) return RESULT_INVALID_CALL;
  if (type == TRANSFORM_WORLD) *matrix = state.world;
  else if (type == TRANSFORM_VIEW) *matrix = state.view;
  else if (type == TRANSFORM_PROJECTION) *matrix = state.projection;
  else if (type >= TRANSFORM_TEXTURE0 && type < TRANSFORM_TEXTURE0 + TEXTURE_STAGE_COUNT)
    *matrix = state.textureTransforms[type - TRANSFORM_TEXTURE0];
  else return RESULT_INVALID_CALL;
  return RESULT_OK;
}

Result HeadlessDevice::setRenderState(RenderStateType s, uint32_t value) {
  // The states live in fixed-size arrays, so the index must be checked before it is used.
  if (s >= RENDER_STATE_COUNT) return RESULT_INVALID_CALL;
  state.renderStates[s] = value;
  return RESULT_OK;
}

Result HeadlessDevice::getRenderState(RenderStateType s, uint32_t* value) {
  if (s >= RENDER_STATE_COUNT || !value) return RESULT_INVALID_CALL;
  *value = state.renderStates[s];
  return RESULT_OK;
}

Result HeadlessDevice::setTextureStageState(uint32_t stage, TextureStageStateType s, uint32_t value) {
  if (stage >= TEXTURE_STAGE_COUNT || s >= TEXTURE_STAGE_STATE_COUNT) return RESULT_INVALID_CALL;
  state.stageStates[stage][s] = value;
  return RESULT_OK;
}

Result HeadlessDevice::getTextureStageState(uint32_t stage, TextureStageStateType s, uint32_t* value) {
  if (stage >= TEXTURE_STAGE_COUNT || s >= TEXTURE_STAGE_STATE_COUNT || !value) return RESULT_INVALID_CALL;
  *value = state.stageStates[stage][s];
  return RESULT_OK;
}

// Stores the bare pointer, which draw records then copy. The device does not keep the texture
// alive, so read through a recorded pointer just while its texture exists.
Result HeadlessDevice::setTexture(uint32_t stage, Texture* texture) {
  if (stage >= TEXTURE_STAGE_COUNT) return RESULT_INVALID_CALL;
  state.textures[stage] = texture;
  return RESULT_OK;
}

Result HeadlessDevice::setMaterial(const Material& material) {
  state.material = material;
  return RESULT_OK;
}

// Storing a light does not switch it on; lightEnable does that.
Result HeadlessDevice::setLight(uint32_t index, const Light& light) {
  state.lights[index] = light;
  return RESULT_OK;
}

Result HeadlessDevice::lightEnable(uint32_t index, bool enable) {
  if (enable) {
    // With a limit of 8 and 8 lights on, a ninth is refused, but enabling one of those 8 again
    // succeeds because it adds nothing.
    if (state.enabledLights.size() >= caps.maxActiveLights && !state.enabledLights.count(index))
      return RESULT_INVALID_CALL;
    // Gives a light enabled before setLight a default, so each enabled index has an entry in
    // `lights`.
    if (!state.lights.count(index)) state.lights[index] = defaultLight();
    state.enabledLights.insert(index);
  } else {
    state.enabledLights.erase(index);
  }
  return RESULT_OK;
}

Result HeadlessDevice::setViewport(const Viewport& viewport) {
  // Summed in 64 bits so that a huge x or y cannot wrap round and pass. On a target 640 wide, x
  // 600 with width 40 fits and width 41 is refused, leaving the old viewport in place.
  if (uint64_t{viewport.x} + viewport.width > targetWidth() ||
      uint64_t{viewport.y} + viewport.height > targetHeight())
    return RESULT_INVALID_CALL;
  state.viewport = viewport;
  return RESULT_OK;
}

Result HeadlessDevice::getViewport(Viewport* viewport) {
  if (!viewport) return RESULT_INVALID_CALL;
  *viewport = state.viewport;
  return RESULT_OK;
}

Result HeadlessDevice::setGammaRamp(uint32_t, const GammaRamp& ramp) {
  gammaRamp = ramp;
  ++gammaRampsSet;
  return RESULT_OK;
}

void HeadlessDevice::getGammaRamp(GammaRamp* ramp) {
  if (ramp) *ramp = gammaRamp;
}

Result HeadlessDevice::setVertexShader(uint32_t fvf) {
  // A format without a stride is refused, which leaves 0 in state.vertexShader to mean that none
  // is set; checkDraw relies on that.
  if (vertexFormatStride(fvf) == 0) return RESULT_INVALID_CALL;
  state.vertexShader = fvf;
  return RESULT_OK;
}

// Just stream 0 exists. The buffer and stride are stored unchecked, null included, and the draw
// calls test them when they are used.
Result HeadlessDevice::setStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) {
  if (stream != 0) return RESULT_INVALID_CALL;
  streamSource = buffer;
  streamStride = stride;
  return RESULT_OK;
}

Result HeadlessDevice::setIndices(IndexBuffer* buffer, uint32_t base) {
  indices = buffer;
  baseVertex = base;
  return RESULT_OK;
}

// The checks shared by all three draw calls. vertexCount is written only once the scene and format
// checks pass.
Result HeadlessDevice::checkDraw(PrimitiveType type, uint32_t primitiveCount, uint32_t* vertexCount) {
  if (!inScene) return fault("draw outside a scene");
  if (state.vertexShader == 0) return fault("draw without a vertex format");
  *vertexCount = verticesForPrimitives(type, primitiveCount);
  // Both tests are needed: a strip of 0 triangles still works out at 2 vertices, and an unknown
  // type gives 0 for any count.
  if (primitiveCount == 0 || *vertexCount == 0) return fault("draw of no primitives");
  return RESULT_OK;
}

// Call it after the last check, since it adds the record at once. The returned reference points
// into `draws` and holds until the next draw is added, so fill it in straight away.
DrawRecord& HeadlessDevice::recordDraw(DrawKind kind, PrimitiveType type, uint32_t primitiveCount) {
  DrawRecord& d = draws.emplace_back();
  d.kind = kind;
  d.type = type;
  d.primitiveCount = primitiveCount;
  // A full copy, so later setter calls do not change what this draw ran under.
  d.state = state;
  log_.add("device.draw");
  return d;
}

namespace {
const uint8_t* bufferBytes(VertexBuffer* buffer) {
  // The cast is unchecked: bound buffers must be ones made by a headless device.
  return static_cast<HeadlessVertexBuffer*>(buffer)->memory.bytes.data();
}
}  // namespace

Result HeadlessDevice::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  uint32_t count = 0;
  if (Result r = checkDraw(type, primitiveCount, &count); failed(r)) return r;
  if (!streamSource || streamStride == 0) return fault("draw without a vertex buffer");
  // Byte offsets, with `end` one past the last byte read. Start vertex 4, stride 20 and 2 listed
  // triangles (6 vertices) give 80 to 200, so a 200-byte buffer is just long enough.
  const uint64_t begin = uint64_t{startVertex} * streamStride;
  const uint64_t end = begin + uint64_t{count} * streamStride;
  if (end > streamSource->length()) return fault("draw past the end of the vertex buffer");
  DrawRecord& d = recordDraw(DrawKind::Primitive, type, primitiveCount);
  d.startVertex = startVertex;
  d.stride = streamStride;
  // Copied now, because the buffer may be refilled before a test looks at the draw.
  d.vertices.assign(bufferBytes(streamSource) + begin, bufferBytes(streamSource) + end);
  return RESULT_OK;
}

Result HeadlessDevice::drawIndexedPrimitive(PrimitiveType type, uint32_t minIndex,
                                            uint32_t vertexCount, uint32_t startIndex,
                                            uint32_t primitiveCount) {
  uint32_t count = 0;
  if (Result r = checkDraw(type, primitiveCount, &count); failed(r)) return r;
  if (!streamSource || streamStride == 0) return fault("draw without a vertex buffer");
  auto* index = static_cast<HeadlessIndexBuffer*>(indices);
  if (!index) return fault("indexed draw without an index buffer");
  if ((uint64_t{startIndex} + count) * index->indexSize() > index->length())
    return fault("draw past the end of the index buffer");
  // Rounds down, so a partial vertex at the end of the buffer does not count.
  const uint64_t verticesHeld = streamSource->length() / streamStride;
  if (uint64_t{baseVertex} + minIndex + vertexCount > verticesHeld)
    return fault("draw past the end of the vertex buffer");
  // All indices are read and checked before anything is recorded, so one bad index leaves no draw
  // behind. With minIndex 10 and vertexCount 4, indices 10 to 13 are allowed; baseVertex is not
  // part of this comparison.
  std::vector<uint32_t> used(count);
  for (uint32_t i = 0; i < count; ++i) {
    used[i] = index->indexAt(startIndex + i);
    if (used[i] < minIndex || used[i] >= uint64_t{minIndex} + vertexCount)
      return fault("index outside the draw's vertex range");
  }
  DrawRecord& d = recordDraw(DrawKind::Indexed, type, primitiveCount);
  d.minIndex = minIndex;
  d.vertexCount = vertexCount;
  d.startIndex = startIndex;
  d.stride = streamStride;
  // The copy starts at baseVertex + minIndex while the indices stay as read, so index i is found
  // at (i - minIndex) * stride in d.vertices. With baseVertex 100 and minIndex 10, the copy begins
  // at vertex 110 and index 12 is its third vertex.
  const uint8_t* first = bufferBytes(streamSource) + (uint64_t{baseVertex} + minIndex) * streamStride;
  d.vertices.assign(first, first + uint64_t{vertexCount} * streamStride);
  d.indices = std::move(used);
  return RESULT_OK;
}

// The caller must supply vertices for the whole draw, as a bare pointer has no length to check.
// Afterwards setStreamSource is needed again before a buffer draw; the index buffer stays bound.
Result HeadlessDevice::drawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount,
                                       const void* vertices, uint32_t stride) {
  uint32_t count = 0;
  if (Result r = checkDraw(type, primitiveCount, &count); failed(r)) return r;
  if (!vertices || stride == 0) return fault("draw from no vertices");
  DrawRecord& d = recordDraw(DrawKind::UserPointer, type, primitiveCount);
  d.stride = stride;
  const auto* bytes = static_cast<const uint8_t*>(vertices);
  d.vertices.assign(bytes, bytes + uint64_t{count} * stride);
  // A draw from memory leaves no vertex buffer bound.
  streamSource = nullptr;
  streamStride = 0;
  return RESULT_OK;
}

Result HeadlessDevice::createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool,
                                          VertexBuffer** buffer) {
  if (!buffer || length == 0) return RESULT_INVALID_CALL;
  *buffer = new HeadlessVertexBuffer(counts_, length, fvf, usage);
  return RESULT_OK;
}

Result HeadlessDevice::createIndexBuffer(uint32_t length, uint32_t, Format format, Pool,
                                         IndexBuffer** buffer) {
  if (!buffer || length == 0 || (format != FORMAT_INDEX16 && format != FORMAT_INDEX32))
    return RESULT_INVALID_CALL;
  *buffer = new HeadlessIndexBuffer(counts_, length, format);
  return RESULT_OK;
}

Result HeadlessDevice::createTexture(uint32_t width, uint32_t height, uint32_t levels,
                                     uint32_t usage, Format format, Pool pool, Texture** texture) {
  if (!texture || width == 0 || height == 0 || formatBytesPerPixel(format) == 0) return RESULT_INVALID_CALL;
  // A limit of 0 in the caps means no limit.
  if ((caps.maxTextureWidth && width > caps.maxTextureWidth) ||
      (caps.maxTextureHeight && height > caps.maxTextureHeight))
    return RESULT_INVALID_CALL;
  *texture = new HeadlessTexture(counts_, width, height, levels, usage, format, pool);
  return RESULT_OK;
}

// Measures level 0 of the render target, falling back to the back buffer if there is none or it
// cannot be described.
uint32_t HeadlessDevice::targetWidth() const {
  SurfaceDesc desc;
  if (state.renderTarget && !failed(state.renderTarget->getLevelDesc(0, &desc))) return desc.width;
  return presentParams.backBufferWidth;
}

uint32_t HeadlessDevice::targetHeight() const {
  SurfaceDesc desc;
  if (state.renderTarget && !failed(state.renderTarget->getLevelDesc(0, &desc))) return desc.height;
  return presentParams.backBufferHeight;
}

Result HeadlessDevice::setRenderTarget(Texture* target) {
  if (target) {
    SurfaceDesc desc;
    if (failed(target->getLevelDesc(0, &desc)) || !(desc.usage & USAGE_RENDER_TARGET))
      return fault("render target without render-target usage");
    if (desc.width > presentParams.backBufferWidth || desc.height > presentParams.backBufferHeight)
      return fault("render target larger than the back buffer");
    log_.add("device.setRenderTarget " + std::to_string(desc.width) + "x" + std::to_string(desc.height));
  } else {
    log_.add("device.setRenderTarget back buffer");
  }
  state.renderTarget = target;
  // Set after state.renderTarget, which targetWidth and targetHeight read. A viewport chosen
  // earlier is lost, and going back to the back buffer gives its full size, not the former
  // viewport.
  state.viewport = Viewport{0, 0, targetWidth(), targetHeight(), 0, 1};
  return RESULT_OK;
}

void HeadlessDevice::windowFocusChanged(bool lost) {
  if (presentParams.windowed) return;
  // Regaining focus moves a lost device on to needing a reset, and a successful reset() brings it
  // back to RESULT_OK. A device that was not lost keeps its level when focus returns.
  if (lost) cooperativeLevel = RESULT_DEVICE_LOST;
  else if (cooperativeLevel == RESULT_DEVICE_LOST) cooperativeLevel = RESULT_DEVICE_NOT_RESET;
}

}  // namespace platform::headless
