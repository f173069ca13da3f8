/*
 * Answers the game's questions about display adapter 0 and opens devices on it. The constructor
 * starts SDL's video, and desktopMode asks it for the desktop, with a fixed fallback when video is
 * not running. The mode count and the mode enumeration each rebuild the same list from that
 * answer, so an index stays good only while the desktop keeps its mode. Format questions go to the
 * static tables of GlBackBuffer and GlTexture and so need no OpenGL context. createDevice picks
 * the window and hands the rest to GlDevice.
 */
#include "platform/sdl/gl_graphics_system.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/gl_device.h"
#include "platform/sdl/gl_resources.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

namespace {

// These are the same two formats adapterModes lists. A back buffer may have others, which are
// checked separately.
bool isDisplayFormat(Format f) { return f == FORMAT_X8R8G8B8 || f == FORMAT_R5G6B5; }

}  // namespace

std::vector<DisplayMode> adapterModes(uint32_t desktopWidth, uint32_t desktopHeight, uint32_t refreshRate) {
  std::vector<std::pair<uint32_t, uint32_t>> sizes = {{640, 480}, {800, 600}, {1024, 768}};
  // A desktop of 1024 x 768 adds nothing because it is in the list already, and an unknown size,
  // with a zero side, is left out.
  if (desktopWidth && desktopHeight &&
      std::find(sizes.begin(), sizes.end(), std::make_pair(desktopWidth, desktopHeight)) == sizes.end())
    sizes.emplace_back(desktopWidth, desktopHeight);
  // Ordered by area, computed in 64 bits, then by width so that sizes of equal area still have a
  // fixed order. A desktop of 800 x 480 covers 384000 pixels and lands between 640 x 480 (307200)
  // and 800 x 600 (480000).
  std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
    return static_cast<uint64_t>(a.first) * a.second < static_cast<uint64_t>(b.first) * b.second ||
           (static_cast<uint64_t>(a.first) * a.second == static_cast<uint64_t>(b.first) * b.second &&
            a.first < b.first);
  });
  std::vector<DisplayMode> modes;
  // The format is the outer loop, so with four sizes modes 0 to 3 are X8R8G8B8 and 4 to 7 are
  // R5G6B5.
  for (Format format : {FORMAT_X8R8G8B8, FORMAT_R5G6B5})
    for (const auto& [w, h] : sizes) modes.push_back({w, h, refreshRate, format});
  return modes;
}

GlGraphicsSystem::GlGraphicsSystem() {
  // Mesa's software rasteriser reads this once, when the first window for
  // OpenGL is made. Its default of a thread per core spends more waking them
  // than the game's frames need: drawn on the game's own thread they still
  // keep the display's rate at the largest back buffer the options offer. A
  // setting of the user's own is kept.
  setenv("LP_NUM_THREADS", "0", 0);
  // The result is kept because the destructor may only give back a subsystem that was really
  // started: SDL counts each start against a quit.
  videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

GlGraphicsSystem::~GlGraphicsSystem() {
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DisplayMode GlGraphicsSystem::desktopMode() const {
  SDL_DisplayMode m;
  // These values stand when video is not running or SDL cannot tell the desktop's mode.
  DisplayMode out{640, 480, 60, FORMAT_X8R8G8B8};
  if (videoReady_ && SDL_GetDesktopDisplayMode(0, &m) == 0 && m.w > 0 && m.h > 0) {
    out.width = static_cast<uint32_t>(m.w);
    out.height = static_cast<uint32_t>(m.h);
    // SDL reports a refresh rate of 0 when it does not know it; 60 is used then.
    out.refreshRate = m.refresh_rate > 0 ? static_cast<uint32_t>(m.refresh_rate) : 60;
  }
  return out;
}

Result GlGraphicsSystem::getAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier* id) {
  if (adapter != 0 || !id) return RESULT_INVALID_CALL;
  id->driver = "OpenGL";
  // SDL returns a null driver name while video is not initialised, and appending null to a string
  // is undefined, so the name is asked for only when video is ready.
  id->description = std::string("OpenGL on ") + (videoReady_ ? SDL_GetCurrentVideoDriver() : "no video");
  id->vendorId = id->deviceId = 0;
  return RESULT_OK;
}

uint32_t GlGraphicsSystem::getAdapterModeCount(uint32_t adapter) {
  if (adapter != 0) return 0;
  const DisplayMode d = desktopMode();
  return static_cast<uint32_t>(adapterModes(d.width, d.height, d.refreshRate).size());
}

Result GlGraphicsSystem::enumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* out) {
  if (adapter != 0 || !out) return RESULT_INVALID_CALL;
  // Built the same way as in getAdapterModeCount, so each index below that count is valid here.
  const DisplayMode d = desktopMode();
  const auto modes = adapterModes(d.width, d.height, d.refreshRate);
  if (mode >= modes.size()) return RESULT_INVALID_CALL;
  *out = modes[mode];
  return RESULT_OK;
}

Result GlGraphicsSystem::getAdapterDisplayMode(uint32_t adapter, DisplayMode* out) {
  if (adapter != 0 || !out) return RESULT_INVALID_CALL;
  *out = desktopMode();
  return RESULT_OK;
}

Result GlGraphicsSystem::checkDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                                         Format backBufferFormat, bool) {
  // Throughout these checks a wrong adapter is an invalid call, while a combination that is merely
  // unsupported is reported as not available.
  if (adapter != 0) return RESULT_INVALID_CALL;
  if (type != DEVICE_HAL || !isDisplayFormat(displayFormat) || !GlBackBuffer::supportsColorFormat(backBufferFormat))
    return RESULT_NOT_AVAILABLE;
  return RESULT_OK;
}

Result GlGraphicsSystem::checkDeviceFormat(uint32_t adapter, DeviceType type, Format, uint32_t usage,
                                           ResourceType resource, Format checkFormat) {
  if (adapter != 0) return RESULT_INVALID_CALL;
  if (type != DEVICE_HAL) return RESULT_NOT_AVAILABLE;
  // Usage is looked at before the resource type: a texture meant as a render target must have a
  // back buffer colour format, not just any texture format.
  if (usage & USAGE_DEPTH_STENCIL) return GlBackBuffer::supportsDepthFormat(checkFormat) ? RESULT_OK : RESULT_NOT_AVAILABLE;
  if (usage & USAGE_RENDER_TARGET) return GlBackBuffer::supportsColorFormat(checkFormat) ? RESULT_OK : RESULT_NOT_AVAILABLE;
  if (resource == RESOURCE_TEXTURE || resource == RESOURCE_SURFACE)
    return GlTexture::supportsFormat(checkFormat) ? RESULT_OK : RESULT_NOT_AVAILABLE;
  return RESULT_NOT_AVAILABLE;
}

Result GlGraphicsSystem::checkDepthStencilMatch(uint32_t adapter, DeviceType type, Format, Format renderTargetFormat,
                                                Format depthFormat) {
  if (adapter != 0) return RESULT_INVALID_CALL;
  // Colour and depth are tested independently, so any supported pair matches.
  if (type != DEVICE_HAL || !GlBackBuffer::supportsColorFormat(renderTargetFormat) || !GlBackBuffer::supportsDepthFormat(depthFormat))
    return RESULT_NOT_AVAILABLE;
  return RESULT_OK;
}

Result GlGraphicsSystem::getDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps* caps) {
  if (adapter != 0 || !caps) return RESULT_INVALID_CALL;
  if (type != DEVICE_HAL) return RESULT_NOT_AVAILABLE;
  // Before any device exists there is no context to ask; these are the
  // least any OpenGL driver of this decade offers.
  *caps = DeviceCaps{};
  caps->caps2 = CAPS2_CAN_RENDER_WINDOWED;
  caps->devCaps = DEVCAPS_HW_TRANSFORM_AND_LIGHT | DEVCAPS_PURE_DEVICE;
  // Eight lights is the minimum OpenGL's fixed pipeline guarantees.
  caps->maxActiveLights = 8;
  caps->maxTextureWidth = caps->maxTextureHeight = 4096;
  caps->maxPointSize = 64;
  return RESULT_OK;
}

Result GlGraphicsSystem::createDevice(uint32_t adapter, DeviceType type, WindowHandle focusWindow, uint32_t,
                                      PresentParameters* params, Device** device) {
  // The out pointer is checked first so it can be nulled before anything else fails, and the
  // caller never reads a stale device after a refusal.
  if (!device) return RESULT_INVALID_CALL;
  *device = nullptr;
  if (adapter != 0 || !params) return RESULT_INVALID_CALL;
  if (type != DEVICE_HAL) return RESULT_NOT_AVAILABLE;
  // The window named in the parameters wins over the focus window; one of the two must be given.
  WindowHandle target = params->deviceWindow ? params->deviceWindow : focusWindow;
  if (!target) return RESULT_INVALID_CALL;
  // A separate pointer is needed because the address of a GlDevice pointer does not convert to
  // Device**.
  GlDevice* made = nullptr;
  Result r = GlDevice::create(asSdlWindow(target), params, &made);
  *device = made;
  return r;
}

// The caller receives a plain new object on every call. Several may live at once, since each pairs
// its own SDL start and quit.
GraphicsSystem* GlGraphicsFactory::createGraphicsSystem(uint32_t) { return new GlGraphicsSystem(); }

}  // namespace platform::sdl
