#pragma once
// The recording device: keeps the current value of every state, transform,
// light, material and bound texture, and records each draw with the state it
// ran under. Misuse a real driver would punish (a draw outside a scene, a
// nested begin, a present inside a scene, a bad buffer range) is an error
// result and a line in `faults`, never a crash.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/graphics.h"
#include "platform/headless/call_log.h"
#include "platform/headless/headless_resources.h"
#include "platform/headless/headless_system.h"

namespace platform::headless {

// Everything a draw depends on.
struct DeviceState {
  std::array<uint32_t, RENDER_STATE_COUNT> renderStates{};
  std::array<std::array<uint32_t, TEXTURE_STAGE_STATE_COUNT>, TEXTURE_STAGE_COUNT> stageStates{};
  Matrix world, view, projection;
  std::array<Matrix, TEXTURE_STAGE_COUNT> textureTransforms;
  Material material;
  std::map<uint32_t, Light> lights;
  std::set<uint32_t> enabledLights;
  std::array<Texture*, TEXTURE_STAGE_COUNT> textures{};
  uint32_t vertexShader = 0;
  Viewport viewport;
  Texture* renderTarget = nullptr;  // null: the back buffer
};

enum class DrawKind { Primitive, Indexed, UserPointer };

struct DrawRecord {
  DrawKind kind = DrawKind::Primitive;
  PrimitiveType type = PRIMITIVE_TRIANGLE_LIST;
  uint32_t primitiveCount = 0;
  uint32_t startVertex = 0;  // drawPrimitive
  uint32_t minIndex = 0, vertexCount = 0, startIndex = 0;  // drawIndexedPrimitive
  uint32_t stride = 0;
  // The vertices the draw read (for an indexed draw, the whole range it may
  // reach) and, for an indexed draw, its indices.
  std::vector<uint8_t> vertices;
  std::vector<uint32_t> indices;
  DeviceState state;
};

struct ClearRecord {
  uint32_t flags = 0;
  Color32 color = 0;
  float z = 0;
  uint32_t stencil = 0;
  bool inScene = false;
};

class HeadlessDevice : public Device {
 public:
  HeadlessDevice(SharedCounts counts, CallLog& log, uint32_t adapter, DeviceType type,
                 uint32_t behaviorFlags, const PresentParameters& params, const DeviceCaps& caps);
  ~HeadlessDevice() override;

  Result testCooperativeLevel() override { return cooperativeLevel; }
  Result reset(PresentParameters* params) override;
  Result present() override;
  Result getBackBufferDesc(SurfaceDesc* desc) override;
  Result getDeviceCaps(DeviceCaps* caps) override;
  void setCursorPosition(int x, int y, uint32_t flags) override;

  Result clear(uint32_t flags, Color32 color, float z, uint32_t stencil) override;
  Result beginScene() override;
  Result endScene() override;

  Result setTransform(TransformType type, const Matrix& matrix) override;
  Result getTransform(TransformType type, Matrix* matrix) override;
  Result setRenderState(RenderStateType state, uint32_t value) override;
  Result getRenderState(RenderStateType state, uint32_t* value) override;
  Result setTextureStageState(uint32_t stage, TextureStageStateType state, uint32_t value) override;
  Result getTextureStageState(uint32_t stage, TextureStageStateType state, uint32_t* value) override;
  Result setTexture(uint32_t stage, Texture* texture) override;
  Result setMaterial(const Material& material) override;
  Result setLight(uint32_t index, const Light& light) override;
  Result lightEnable(uint32_t index, bool enable) override;
  Result setViewport(const Viewport& viewport) override;
  Result getViewport(Viewport* viewport) override;
  Result setGammaRamp(uint32_t flags, const GammaRamp& ramp) override;
  void getGammaRamp(GammaRamp* ramp) override;

  Result setVertexShader(uint32_t fvf) override;
  Result setStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) override;
  Result setIndices(IndexBuffer* buffer, uint32_t baseVertex) override;
  Result drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  Result drawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                              uint32_t startIndex, uint32_t primitiveCount) override;
  Result drawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                         uint32_t stride) override;

  Result createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                            VertexBuffer** buffer) override;
  Result createIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                           IndexBuffer** buffer) override;
  Result createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                       Format format, Pool pool, Texture** texture) override;
  Result setRenderTarget(Texture* target) override;

  // A full-screen device goes lost when its window loses focus or is
  // minimised, and needs a reset once the window is back; windowed devices
  // are never lost.
  void windowFocusChanged(bool lost);

  // Scripted by the test.
  Result cooperativeLevel = RESULT_OK;
  std::deque<Result> resetResults;  // the next resets' results; empty: success
  Result presentResult = RESULT_OK;
  // Set by a test: presents keep to `pacer`'s refresh on this clock, and each
  // swap takes `swapSeconds` of it (a period or more: a swap that waited for
  // the display itself).
  HeadlessSystem* pacingClock = nullptr;
  double swapSeconds = 0;
  FramePacer pacer;

  // Where the device stands.
  const uint32_t adapter;
  const DeviceType deviceType;
  const uint32_t behaviorFlags;
  PresentParameters presentParams;
  DeviceCaps caps;
  DeviceState state;
  GammaRamp gammaRamp;
  bool inScene = false;
  int cursorX = 0, cursorY = 0;
  VertexBuffer* streamSource = nullptr;
  uint32_t streamStride = 0;
  IndexBuffer* indices = nullptr;
  uint32_t baseVertex = 0;

  // What happened.
  std::vector<DrawRecord> draws;
  std::vector<ClearRecord> clears;
  int presents = 0;
  int resets = 0;
  int gammaRampsSet = 0;
  std::vector<std::string> faults;

  // Run by the destructor; the graphics factory uses it to forget the device.
  std::function<void(HeadlessDevice*)> onDestroyed;

 private:
  void restoreDefaultStates();
  // The size of what draws go into: the render target or the back buffer.
  uint32_t targetWidth() const;
  uint32_t targetHeight() const;
  Result fault(const std::string& what);
  Result checkDraw(PrimitiveType type, uint32_t primitiveCount, uint32_t* vertexCount);
  DrawRecord& recordDraw(DrawKind kind, PrimitiveType type, uint32_t primitiveCount);

  SharedCounts counts_;
  CallLog& log_;
};

// Vertices a primitive list of this type and count reads; 0 for an unknown type.
uint32_t verticesForPrimitives(PrimitiveType type, uint32_t primitiveCount);

}  // namespace platform::headless
