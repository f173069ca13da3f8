// The OpenGL device's life: creation on a window, loss and reset, present,
// the frame bracket and clears, and the resources it makes.

#include "platform/sdl/gl_device.h"

#include <algorithm>
#include <cstring>

#include "platform/device_defaults.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_state_mapping.h"

namespace platform::sdl {

namespace {

constexpr uint32_t kPresentIntervalImmediate = 0x80000000u;

// 0 when SDL does not know it.
int refreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace

Result GlDevice::create(SdlWindow* window, PresentParameters* params, GlDevice** device) {
  if (!device) return RESULT_INVALID_CALL;
  *device = nullptr;
  if (!window || !window->sdl || !params) return RESULT_INVALID_CALL;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GLContext raw = SDL_GL_CreateContext(window->sdl);
  if (!raw) return RESULT_NOT_AVAILABLE;
  auto context = std::make_shared<GlContext>(window, raw);
  context->makeCurrent();
  // Depth in 0..1 and rows top down need clip control (OpenGL 4.5, or its
  // extension on older drivers); without it the picture would be upside down.
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major * 10 + minor < 45 && !SDL_GL_ExtensionSupported("GL_ARB_clip_control")) return RESULT_NOT_AVAILABLE;
  auto* made = new GlDevice(window, context);
  if (!made->presenter_.create()) {
    made->release();
    return RESULT_NOT_AVAILABLE;
  }
  made->white_ = std::make_unique<GlTexture>(context, 1, 1, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED);
  LockedRect texel;
  made->white_->lockRect(0, &texel, 0);
  std::memset(texel.bits, 0xFF, 4);
  made->white_->unlockRect(0);
  if (Result r = made->applyPresentParameters(params); failed(r)) {
    made->release();
    return r;
  }
  window->onFocusChange = [made](bool lost) { made->onFocusChange(lost); };
  *device = made;
  return RESULT_OK;
}

GlDevice::GlDevice(SdlWindow* window, GlContextPtr context) : window_(window), context_(std::move(context)) {
  for (int i = 0; i < 256; ++i) gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = static_cast<uint16_t>(i * 257);
}

GlDevice::~GlDevice() {
  if (window_ && window_->onFocusChange) window_->onFocusChange = nullptr;
  context_->makeCurrent();
  for (auto*& t : textures_) holdResource<GlTexture>(t, nullptr);
  holdResource<GlVertexBuffer>(stream_, nullptr);
  holdResource<GlIndexBuffer>(indices_, nullptr);
  dropRenderTarget();
}

// ---------------------------------------------------------------- loss and reset

void GlDevice::onFocusChange(bool lost) {
  // Only a full-screen device loses its surface; it can be reset once the
  // window is back in front.
  if (params_.windowed) return;
  if (lost)
    status_ = Status::kLost;
  else if (status_ == Status::kLost)
    status_ = Status::kNeedsReset;
}

Result GlDevice::testCooperativeLevel() {
  switch (status_) {
    case Status::kLost: return RESULT_DEVICE_LOST;
    case Status::kNeedsReset: return RESULT_DEVICE_NOT_RESET;
    default: return RESULT_OK;
  }
}

Result GlDevice::reset(PresentParameters* params) {
  if (!params) return RESULT_INVALID_CALL;
  if (status_ == Status::kLost) return RESULT_DEVICE_LOST;
  context_->makeCurrent();
  inScene_ = false;
  dropRenderTarget();  // a reset draws into the back buffer again
  if (Result r = applyPresentParameters(params); failed(r)) {
    status_ = Status::kNeedsReset;
    return r;
  }
  status_ = Status::kOk;
  return RESULT_OK;
}

// A full-screen device covers the desktop with its window, borderless: SDL's
// own full-screen flag reports success without a window manager and leaves
// the window as it was. The shell's window system usually has placed it so
// already; a window in place is left alone, so no size events follow. Going
// back to a window leaves the window to the application, which restores its
// own rectangle.
void GlDevice::placeWindow(bool windowed) {
  if (windowed) return;
  SDL_Window* w = window_->sdl;
  SDL_Rect desktop;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &desktop) != 0) return;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  const bool borderless = (SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS) != 0;
  if (borderless && x == desktop.x && y == desktop.y && width == desktop.w && height == desktop.h) return;
  SDL_SetWindowBordered(w, SDL_FALSE);
  SDL_SetWindowPosition(w, desktop.x, desktop.y);
  SDL_SetWindowSize(w, desktop.w, desktop.h);
}

Result GlDevice::applyPresentParameters(PresentParameters* params) {
  if (!window_->sdl) return RESULT_INVALID_CALL;  // the window is gone
  if (params->backBufferFormat != FORMAT_UNKNOWN && !GlBackBuffer::supportsColorFormat(params->backBufferFormat))
    return RESULT_INVALID_CALL;
  if (params->enableAutoDepthStencil && !GlBackBuffer::supportsDepthFormat(params->autoDepthStencilFormat)) return RESULT_INVALID_CALL;
  placeWindow(params->windowed != 0);
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(window_->sdl, &drawableWidth, &drawableHeight);
  PresentParameters chosen = *params;
  // A size of 0 means the window's own size, as a windowed device takes it.
  if (chosen.backBufferWidth == 0) chosen.backBufferWidth = static_cast<uint32_t>(std::max(1, drawableWidth));
  if (chosen.backBufferHeight == 0) chosen.backBufferHeight = static_cast<uint32_t>(std::max(1, drawableHeight));
  if (chosen.backBufferFormat == FORMAT_UNKNOWN) chosen.backBufferFormat = FORMAT_X8R8G8B8;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (chosen.backBufferWidth > static_cast<uint32_t>(maxSize) || chosen.backBufferHeight > static_cast<uint32_t>(maxSize))
    return RESULT_INVALID_CALL;
  if (!backBuffer_.create(chosen.backBufferWidth, chosen.backBufferHeight, chosen.backBufferFormat,
                          chosen.enableAutoDepthStencil ? chosen.autoDepthStencilFormat : FORMAT_UNKNOWN))
    return RESULT_NOT_AVAILABLE;
  paced_ = chosen.presentationInterval != kPresentIntervalImmediate;
  SDL_GL_SetSwapInterval(paced_ ? 1 : 0);
  pacer_.setRefreshRate(refreshRate(window_->sdl));
  pacer_.restart();
  if (chosen.backBufferCount == 0) chosen.backBufferCount = 1;
  params_ = chosen;
  *params = chosen;
  setDefaultStates();
  return RESULT_OK;
}

// Everything goes to OpenGL again before the next draw: OpenGL was changed
// behind the device's back, or the states were.
void GlDevice::markAllDirty() {
  renderStatesDirty_ = stageDirty_ = transformsDirty_ = projectionDirty_ = lightsDirty_ = materialDirty_ =
      viewportDirty_ = true;
  lastPretransformed_ = -1;
  cache_.forget();
}

void GlDevice::setDefaultStates() {
  const bool hasDepth = params_.enableAutoDepthStencil != 0;
  for (uint32_t state = 0; state < RENDER_STATE_COUNT; ++state) renderStates_[state] = defaultRenderState(state, hasDepth);
  for (uint32_t s = 0; s < TEXTURE_STAGE_COUNT; ++s)
    for (uint32_t state = 0; state < TEXTURE_STAGE_STATE_COUNT; ++state)
      stageStates_[s][state] = defaultTextureStageState(s, state);
  world_ = view_ = projection_ = identityMatrix();
  material_ = Material{};
  lights_.clear();
  viewport_ = Viewport{0, 0, params_.backBufferWidth, params_.backBufferHeight, 0.0f, 1.0f};
  fvf_ = 0;
  for (auto*& t : textures_) holdResource<GlTexture>(t, nullptr);
  holdResource<GlVertexBuffer>(stream_, nullptr);
  holdResource<GlIndexBuffer>(indices_, nullptr);
  streamStride_ = baseVertex_ = 0;

  // OpenGL state that no render state covers, once; the rest follows the
  // states before each draw.
  // Projections map depth to 0..1; rows run top down, as the game counts them.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // With rows running top down, a sprite's texture must start at its lower
  // (in OpenGL's terms) edge for the texture's top to land at the top.
  glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);  // flat shading takes the first vertex's colour
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glDisable(GL_COLOR_MATERIAL);
  const float white[4] = {1, 1, 1, 1};
  glBlendColor(1, 1, 1, 1);
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, white);
  glHint(GL_FOG_HINT, GL_NICEST);
  glFogi(GL_FOG_COORDINATE_SOURCE, GL_FRAGMENT_DEPTH);
  for (int unit = 1; unit < 4; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glDisable(GL_TEXTURE_2D);
  }
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  colorMaterialOn_ = false;
  markAllDirty();
  backBuffer_.bindForDrawing();
}

Result GlDevice::present() {
  if (inScene_) return RESULT_INVALID_CALL;  // the frame is not finished
  if (status_ != Status::kOk) return RESULT_DEVICE_LOST;
  if (!window_->sdl) return RESULT_INVALID_CALL;
  context_->makeCurrent();
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_->sdl, &width, &height);
  presenter_.draw(backBuffer_, width, height);
  if (keepPresented_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    presented_ = readPixels(width, height, true);
    presentedWidth_ = width;
    presentedHeight_ = height;
  }
  const double swapStart = clock_.clockSeconds();
  SDL_GL_SwapWindow(window_->sdl);
  vertexStream_.endFrame();
  elementStream_.endFrame();
  // Where the driver does not wait for the display, nothing else would.
  if (paced_) pacer_.afterSwap(clock_, swapStart);
  // The present changed OpenGL state behind the device's back.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  bindDrawTarget();
  glEnableClientState(GL_VERTEX_ARRAY);
  markAllDirty();
  return RESULT_OK;
}

std::vector<Color32> GlDevice::readBackBuffer() {
  context_->makeCurrent();
  auto pixels = backBuffer_.read();
  bindDrawTarget();
  return pixels;
}

void GlDevice::finish() {
  context_->makeCurrent();
  glFinish();
}

uint32_t GlDevice::takeGlError() {
  context_->makeCurrent();
  const GLenum first = glGetError();
  while (glGetError() != GL_NO_ERROR) {
  }
  return first;
}

Result GlDevice::getBackBufferDesc(SurfaceDesc* desc) {
  if (!desc) return RESULT_INVALID_CALL;
  *desc = SurfaceDesc{};
  desc->format = params_.backBufferFormat;
  desc->type = RESOURCE_SURFACE;
  desc->usage = USAGE_RENDER_TARGET;
  desc->pool = POOL_DEFAULT;
  desc->width = params_.backBufferWidth;
  desc->height = params_.backBufferHeight;
  desc->size = desc->width * desc->height * (params_.backBufferFormat == FORMAT_R5G6B5 ||
                                                     params_.backBufferFormat == FORMAT_X1R5G5B5
                                                 ? 2
                                                 : 4);
  return RESULT_OK;
}

Result GlDevice::getDeviceCaps(DeviceCaps* caps) {
  if (!caps) return RESULT_INVALID_CALL;
  context_->makeCurrent();
  *caps = DeviceCaps{};
  caps->deviceType = DEVICE_HAL;
  caps->caps2 = CAPS2_CAN_RENDER_WINDOWED;
  caps->devCaps = DEVCAPS_HW_TRANSFORM_AND_LIGHT | DEVCAPS_PURE_DEVICE;
  caps->maxActiveLights = kMaxEnabledLights;
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  caps->maxTextureWidth = caps->maxTextureHeight = static_cast<uint32_t>(size);
  GLfloat range[2] = {1, 1};
  glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
  caps->maxPointSize = range[1];
  return RESULT_OK;
}

// The system's own pointer is the cursor; there is no device cursor to move.
void GlDevice::setCursorPosition(int, int, uint32_t) {}

// ---------------------------------------------------------------- frame

Result GlDevice::beginScene() {
  if (inScene_) return RESULT_INVALID_CALL;
  inScene_ = true;
  return RESULT_OK;
}

Result GlDevice::endScene() {
  if (!inScene_) return RESULT_INVALID_CALL;
  inScene_ = false;
  return RESULT_OK;
}

Result GlDevice::clear(uint32_t flags, Color32 color, float z, uint32_t stencil) {
  if (flags & ~(CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL)) return RESULT_INVALID_CALL;
  if (status_ != Status::kOk) return RESULT_OK;
  context_->makeCurrent();
  applyViewport();
  GLbitfield mask = 0;
  if (flags & CLEAR_TARGET) {
    float c[4];
    argbToFloats(color, c);
    if (cache_.changed(GlSlot::kClearColor, c, 4)) glClearColor(c[0], c[1], c[2], c[3]);
    if (cache_.changed(GlSlot::kColorMask, {1})) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & CLEAR_ZBUFFER) {
    const float depth = std::clamp(z, 0.0f, 1.0f);
    if (cache_.changed(GlSlot::kClearDepth, &depth, 1)) glClearDepth(depth);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & CLEAR_STENCIL) {
    glClearStencil(static_cast<GLint>(stencil));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  // A clear fills the viewport only, and clears depth whatever the depth
  // write state says (OpenGL would honour the mask).
  cache_.enable(GlSlot::kScissorTest, GL_SCISSOR_TEST, true);
  applyDepthMask(true);
  glStencilMask(0xFFFFFFFFu);
  glClear(mask);
  cache_.enable(GlSlot::kScissorTest, GL_SCISSOR_TEST, false);
  applyDepthMask(renderStates_[RS_ZWRITEENABLE] != 0);
  return RESULT_OK;
}

// ---------------------------------------------------------------- resources

Result GlDevice::createVertexBuffer(uint32_t length, uint32_t, uint32_t fvf, Pool pool, VertexBuffer** buffer) {
  if (!buffer) return RESULT_INVALID_CALL;
  *buffer = nullptr;
  if (length == 0 || pool > POOL_SCRATCH || (fvf != 0 && vertexFormatStride(fvf) == 0)) return RESULT_INVALID_CALL;
  *buffer = new GlVertexBuffer(length, fvf);
  return RESULT_OK;
}

Result GlDevice::createIndexBuffer(uint32_t length, uint32_t, Format format, Pool pool, IndexBuffer** buffer) {
  if (!buffer) return RESULT_INVALID_CALL;
  *buffer = nullptr;
  // 16-bit indices only: the game's meshes stay within 65536 vertices.
  if (length == 0 || pool > POOL_SCRATCH || format != FORMAT_INDEX16) return RESULT_INVALID_CALL;
  *buffer = new GlIndexBuffer(length, format);
  return RESULT_OK;
}

Result GlDevice::createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                               Pool pool, Texture** texture) {
  if (!texture) return RESULT_INVALID_CALL;
  *texture = nullptr;
  GLint maxSize = 0;
  context_->makeCurrent();
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxSize) || height > static_cast<uint32_t>(maxSize) ||
      pool > POOL_SCRATCH)
    return RESULT_INVALID_CALL;
  if (!GlTexture::supportsFormat(format)) return RESULT_INVALID_CALL;
  *texture = new GlTexture(context_, width, height, levels, usage, format, pool);
  stageDirty_ = true;  // creation bound the new texture
  return RESULT_OK;
}

}  // namespace platform::sdl
