/*
 * Answers the game's graphics queries from tables a test can edit, and makes devices on request.
 * The factory creates a system, the system looks up an adapter and then a device type, and
 * createDevice turns that type's caps into a device. Systems and device callbacks reach the
 * factory through a shared pointer slot that its destructor sets to null, so lookups made later
 * find no adapters. Live counts and the call log are shared by everything made here.
 */
#include "platform/headless/headless_graphics.h"

#include <algorithm>
#include <cstdio>

#include "platform/headless/null_device.h"
#include "platform/pixel_formats.h"

namespace platform::headless {

namespace {
bool contains(const std::vector<Format>& formats, Format f) {
  return std::find(formats.begin(), formats.end(), f) != formats.end();
}
// The longest result, 0x and eight digits with the terminator, takes 11 of the 16 bytes. A value
// of 64 gives 0x40.
std::string hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", v);
  return text;
}
}  // namespace

DeviceCaps capsFor(DeviceType type, uint32_t devCaps, uint32_t caps2) {
  DeviceCaps caps;
  caps.deviceType = type;
  caps.devCaps = devCaps;
  caps.caps2 = caps2;
  caps.maxActiveLights = 8;
  caps.maxTextureWidth = 2048;
  caps.maxTextureHeight = 2048;
  caps.maxPointSize = 64;
  return caps;
}

// Also the default content of a factory's adapter list, so changing it changes every test that
// scripts no adapters of its own.
HeadlessAdapter standardAdapter() {
  HeadlessAdapter a;
  a.identifier.driver = "headless";
  a.identifier.description = "Recording device";
  a.desktopMode = {1024, 768, 60, FORMAT_X8R8G8B8};
  // The format is the outer loop, so modes 0 to 2 are X8R8G8B8 and modes 3 to 5 are R5G6B5; mode 4
  // is 800 x 600 in R5G6B5.
  for (Format f : {FORMAT_X8R8G8B8, FORMAT_R5G6B5})
    for (auto [w, h] : {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}})
      a.modes.push_back({w, h, 60, f});
  const std::vector<Format> formats{FORMAT_X8R8G8B8, FORMAT_R5G6B5};
  const std::vector<Format> depth{FORMAT_D16, FORMAT_D24X8, FORMAT_D24S8, FORMAT_D32};
  a.deviceTypes.push_back(
      {DEVICE_HAL,
       capsFor(DEVICE_HAL, DEVCAPS_HW_TRANSFORM_AND_LIGHT | DEVCAPS_PURE_DEVICE, CAPS2_CAN_RENDER_WINDOWED),
       formats, depth, {}});
  // Without device caps bits this type reports no hardware transform. The empty last list means
  // every listed depth format also passes the match check.
  a.deviceTypes.push_back({DEVICE_REF, capsFor(DEVICE_REF, 0, CAPS2_CAN_RENDER_WINDOWED), formats, depth, {}});
  return a;
}

HeadlessGraphics::HeadlessGraphics(CallLog& log) : log_(log) {}

// Empties the slot but does not free it: systems and device callbacks still hold it and read null
// as the factory being gone.
HeadlessGraphics::~HeadlessGraphics() {
  *self_ = nullptr;
}

GraphicsSystem* HeadlessGraphics::createGraphicsSystem(uint32_t version) {
  log_.add("graphics.createSystem " + std::to_string(version) + (systemUnavailable ? " failed" : ""));
  if (systemUnavailable) return nullptr;
  // The caller gets the only handle for release; `system` merely observes, and a second creation
  // makes it point to the newer one.
  system = new HeadlessGraphicsSystem(self_, counts_, log_);
  return system;
}

HeadlessGraphicsSystem::HeadlessGraphicsSystem(std::shared_ptr<HeadlessGraphics*> factory,
                                               SharedCounts counts, CallLog& log)
    : factory_(std::move(factory)), counts_(std::move(counts)), log_(log) {
  ++counts_->graphicsSystems;
}

HeadlessGraphicsSystem::~HeadlessGraphicsSystem() {
  --counts_->graphicsSystems;
  log_.add("graphics.systemDestroyed");
  // Compares with this first, so destroying an older system leaves the pointer to a newer one in
  // place.
  if (HeadlessGraphics* f = *factory_; f && f->system == this) f->system = nullptr;
}

// The result points into the factory's vector, so it holds only until a test adds or removes
// adapters. Null means a bad index or a factory that is gone.
HeadlessAdapter* HeadlessGraphicsSystem::findAdapter(uint32_t adapter) {
  HeadlessGraphics* f = *factory_;
  if (!f || adapter >= f->adapters.size()) return nullptr;
  return &f->adapters[adapter];
}

HeadlessDeviceType* HeadlessGraphicsSystem::findType(uint32_t adapter, DeviceType type) {
  HeadlessAdapter* a = findAdapter(adapter);
  if (!a) return nullptr;
  for (auto& t : a->deviceTypes)
    if (t.type == type) return &t;
  return nullptr;
}

uint32_t HeadlessGraphicsSystem::getAdapterCount() {
  HeadlessGraphics* f = *factory_;
  return f ? static_cast<uint32_t>(f->adapters.size()) : 0;
}

Result HeadlessGraphicsSystem::getAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier* id) {
  HeadlessAdapter* a = findAdapter(adapter);
  if (!a || !id) return RESULT_INVALID_CALL;
  *id = a->identifier;
  return RESULT_OK;
}

uint32_t HeadlessGraphicsSystem::getAdapterModeCount(uint32_t adapter) {
  HeadlessAdapter* a = findAdapter(adapter);
  return a ? static_cast<uint32_t>(a->modes.size()) : 0;
}

Result HeadlessGraphicsSystem::enumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* out) {
  HeadlessAdapter* a = findAdapter(adapter);
  if (!a || !out || mode >= a->modes.size()) return RESULT_INVALID_CALL;
  *out = a->modes[mode];
  return RESULT_OK;
}

Result HeadlessGraphicsSystem::getAdapterDisplayMode(uint32_t adapter, DisplayMode* out) {
  HeadlessAdapter* a = findAdapter(adapter);
  if (!a || !out) return RESULT_INVALID_CALL;
  *out = a->desktopMode;
  return RESULT_OK;
}

// No format conversion is offered: X8R8G8B8 display with an R5G6B5 back buffer is not available
// although both are listed. The windowed flag has no influence.
Result HeadlessGraphicsSystem::checkDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                                               Format backBufferFormat, bool) {
  HeadlessDeviceType* t = findType(adapter, type);
  if (!t) return RESULT_INVALID_CALL;
  if (displayFormat != backBufferFormat || !contains(t->displayFormats, displayFormat))
    return RESULT_NOT_AVAILABLE;
  return RESULT_OK;
}

Result HeadlessGraphicsSystem::checkDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat,
                                                 uint32_t usage, ResourceType, Format checkFormat) {
  HeadlessDeviceType* t = findType(adapter, type);
  if (!t) return RESULT_INVALID_CALL;
  if (!contains(t->displayFormats, adapterFormat)) return RESULT_NOT_AVAILABLE;
  // Depth usage is judged by the type's own list alone; any other usage needs just a format with a
  // known pixel size.
  if (usage & USAGE_DEPTH_STENCIL) return contains(t->depthFormats, checkFormat) ? RESULT_OK : RESULT_NOT_AVAILABLE;
  return formatBytesPerPixel(checkFormat) ? RESULT_OK : RESULT_NOT_AVAILABLE;
}

Result HeadlessGraphicsSystem::checkDepthStencilMatch(uint32_t adapter, DeviceType type, Format,
                                                      Format, Format depthFormat) {
  HeadlessDeviceType* t = findType(adapter, type);
  if (!t) return RESULT_INVALID_CALL;
  if (!contains(t->depthFormats, depthFormat) || contains(t->unmatchedDepthFormats, depthFormat))
    return RESULT_NOT_AVAILABLE;
  return RESULT_OK;
}

Result HeadlessGraphicsSystem::getDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps* caps) {
  HeadlessDeviceType* t = findType(adapter, type);
  if (!caps) return RESULT_INVALID_CALL;
  // Unlike the format checks, this tells a missing type on an existing adapter (not available)
  // from a bad adapter index (invalid call).
  if (!t) return findAdapter(adapter) ? RESULT_NOT_AVAILABLE : RESULT_INVALID_CALL;
  *caps = t->caps;
  // Filled in per query, because capsFor does not know which adapter its caps will belong to.
  caps->adapterOrdinal = adapter;
  return RESULT_OK;
}

Result HeadlessGraphicsSystem::createDevice(uint32_t adapter, DeviceType type, WindowHandle focusWindow,
                                            uint32_t behaviorFlags, PresentParameters* params,
                                            Device** device) {
  HeadlessGraphics* f = *factory_;
  HeadlessDeviceType* t = findType(adapter, type);
  Result result = RESULT_OK;
  // Invalid arguments are sorted out first, so such a call uses up none of the scripted results.
  if (!f || !t || !params || !device) {
    result = RESULT_INVALID_CALL;
  } else if (!f->createDeviceResults.empty()) {
    result = f->createDeviceResults.front();
    f->createDeviceResults.pop_front();
  }
  // Failed attempts are logged and recorded too, with the result they got; only a call without
  // parameters leaves no trace.
  if (params) {
    log_.add("graphics.createDevice adapter=" + std::to_string(adapter) + " type=" +
             std::to_string(type) + " flags=" + hex(behaviorFlags) + " " +
             std::to_string(params->backBufferWidth) + "x" + std::to_string(params->backBufferHeight) +
             " windowed=" + std::to_string(params->windowed) + (failed(result) ? " failed" : ""));
    if (f) f->createDeviceCalls.push_back({adapter, type, focusWindow, behaviorFlags, *params, result});
  }
  // Past this point f, t, params and device are all non-null, since a null one has set a failing
  // result above. A scripted success goes on to make a real object.
  if (failed(result)) return result;
  auto* made = f->nullDevices ? new NullDevice(counts_, log_, adapter, type, behaviorFlags, *params, t->caps)
                              : new HeadlessDevice(counts_, log_, adapter, type, behaviorFlags, *params, t->caps);
  // Captures the shared slot, not f, because the device may be destroyed after the factory. The
  // comparison keeps an older device's end from clearing a newer `device`.
  made->onDestroyed = [factory = factory_](HeadlessDevice* gone) {
    if (HeadlessGraphics* owner = *factory; owner && owner->device == gone) owner->device = nullptr;
  };
  f->device = made;
  *device = made;
  return RESULT_OK;
}

}  // namespace platform::headless
