#pragma once
// The rendering device over OpenGL's compatibility profile, fixed function.
// It keeps every state the game sets in the game's own terms and hands them
// to OpenGL before each draw; it draws into an off-screen back buffer that
// present scales into the window through the gamma ramp.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/graphics.h"
#include "platform/sdl/gl_context.h"
#include "platform/sdl/gl_presenter.h"
#include "platform/sdl/gl_resources.h"
#include "platform/sdl/gl_state_cache.h"
#include "platform/sdl/gl_stream_buffer.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

class GlDevice : public Device {
 public:
  static constexpr uint32_t kMaxEnabledLights = 8;  // OpenGL's fixed-function lights

  // Makes the OpenGL context on the window and the back buffer the
  // parameters ask for (full screen: the window turns borderless and covers
  // the desktop). Reports the back-buffer size it chose in `params`.
  static Result create(SdlWindow* window, PresentParameters* params, GlDevice** device);
  ~GlDevice() override;

  // Loss and reset.
  Result testCooperativeLevel() override;
  Result reset(PresentParameters* params) override;
  Result present() override;
  Result getBackBufferDesc(SurfaceDesc* desc) override;
  Result getDeviceCaps(DeviceCaps* caps) override;
  void setCursorPosition(int x, int y, uint32_t flags) override;

  // Frame.
  Result clear(uint32_t flags, Color32 color, float z, uint32_t stencil) override;
  Result beginScene() override;
  Result endScene() override;

  // States.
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

  // Geometry.
  Result setVertexShader(uint32_t fvf) override;
  Result setStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) override;
  Result setIndices(IndexBuffer* buffer, uint32_t baseVertex) override;
  Result drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  Result drawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                              uint32_t primitiveCount) override;
  Result drawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                         uint32_t stride) override;

  // Resources.
  Result createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                            VertexBuffer** buffer) override;
  Result createIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool, IndexBuffer** buffer) override;
  Result createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                       Texture** texture) override;

  // Render targets (gl_render_target.cpp).
  Result setRenderTarget(Texture* target) override;

  // For tests and screenshots: the back buffer as drawn so far, and (once
  // asked for) the window's pixels as the last present left them, gamma and
  // bars included. ARGB words, top row first.
  std::vector<Color32> readBackBuffer();
  void keepPresentedFrames(bool keep) { keepPresented_ = keep; }
  const std::vector<Color32>& presentedPixels() const { return presented_; }
  int presentedWidth() const { return presentedWidth_; }
  int presentedHeight() const { return presentedHeight_; }
  // Waits until OpenGL has carried out everything asked of it (benchmarks).
  void finish();
  // OpenGL's oldest pending error code, 0 for none; tests check that no state
  // mapping hands OpenGL a value it refuses.
  uint32_t takeGlError();

 private:
  enum class Status { kOk, kLost, kNeedsReset };
  GlDevice(SdlWindow* window, GlContextPtr context);

  Result applyPresentParameters(PresentParameters* params);
  void placeWindow(bool windowed);
  void onFocusChange(bool lost);
  void setDefaultStates();
  void markAllDirty();

  // Drawing and the states handed to OpenGL (gl_device_draw.cpp); the
  // setters are in gl_device_states.cpp.
  struct VertexSource {
    const uint8_t* base;
    uint32_t stride;
    uint32_t first;  // the first vertex a draw reads
    uint32_t count;  // vertices readable from `base`
  };
  Result draw(PrimitiveType type, uint32_t primitiveCount, const VertexSource& source, const uint16_t* indices,
              uint32_t indexCount);
  bool mapsTexelsOneToOne(PrimitiveType type, const VertexSource& source) const;
  void applyStates(bool pretransformed, bool texelsOneToOne);
  void applyRenderStates(bool pretransformed);
  void applyTransforms(bool pretransformed);
  void applyProjection(bool pretransformed);
  void applyDepthMask(bool on);
  void applyLights();
  void applyLightRanges();
  void applyMaterial();
  void applyTextureStage0(bool texelsOneToOne);
  void applyViewport();
  // False when OpenGL had no room for the vertices.
  bool bindVertexArrays(const VertexSource& source, bool pretransformed);
  float renderStateFloat(RenderStateType state) const { return bitsToFloat(renderStates_[state]); }

  SdlWindow* window_;
  GlContextPtr context_;
  GlBackBuffer backBuffer_;
  GlPresenter presenter_;
  std::unique_ptr<GlTexture> white_;  // stands in for "no texture": reads as opaque white

  PresentParameters params_;
  Status status_ = Status::kOk;
  // Presents keep to the display's refresh unless they were asked to be
  // immediate.
  SdlSystem clock_;
  FramePacer pacer_;
  bool paced_ = true;
  bool inScene_ = false;

  uint32_t renderStates_[RENDER_STATE_COUNT] = {};
  uint32_t stageStates_[TEXTURE_STAGE_COUNT][TEXTURE_STAGE_STATE_COUNT] = {};
  Matrix world_, view_, projection_;
  Material material_;
  struct LightSlot {
    Light light;
    bool set = false;
    bool enabled = false;
  };
  std::vector<LightSlot> lights_;
  Viewport viewport_;
  GammaRamp gamma_;
  uint32_t fvf_ = 0;
  GlVertexBuffer* stream_ = nullptr;
  uint32_t streamStride_ = 0;
  GlIndexBuffer* indices_ = nullptr;
  uint32_t baseVertex_ = 0;
  GlTexture* textures_[TEXTURE_STAGE_COUNT] = {};

  // What must go to OpenGL again before the next draw, and what OpenGL
  // holds already.
  bool renderStatesDirty_ = true, stageDirty_ = true, transformsDirty_ = true, projectionDirty_ = true,
       lightsDirty_ = true, materialDirty_ = true, viewportDirty_ = true;
  GlStateCache cache_;
  int lastPretransformed_ = -1;
  bool colorMaterialOn_ = false;
  std::vector<uint32_t> glLightSlots_;  // the device light behind GL_LIGHT0, GL_LIGHT1, ...
  uint32_t lightsInRange_ = 0;          // bit i: GL_LIGHTi enabled for the current draw
  GlStreamBuffer vertexStream_{GL_ARRAY_BUFFER}, elementStream_{GL_ELEMENT_ARRAY_BUFFER};

  bool keepPresented_ = false;
  std::vector<Color32> presented_;
  int presentedWidth_ = 0, presentedHeight_ = 0;

  // A texture drawn into instead of the back buffer, through a framebuffer
  // of its own (gl_render_target.cpp).
  void bindDrawTarget();
  void dropRenderTarget();
  GlTexture* renderTarget_ = nullptr;
  GLuint targetFramebuffer_ = 0;
};

}  // namespace platform::sdl
