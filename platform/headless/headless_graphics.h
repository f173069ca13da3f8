#pragma once
// The test's graphics system: adapters, device types, display modes and
// format checks as the test scripts them, and recording devices.

#include <deque>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/call_log.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_resources.h"

namespace platform::headless {

// One device type of an adapter. A format passes the device-type check when
// it is in `displayFormats`; a depth format passes the format check when it is
// in `depthFormats` and the match check unless it is in `unmatchedDepthFormats`.
struct HeadlessDeviceType {
  DeviceType type = DEVICE_HAL;
  DeviceCaps caps;
  std::vector<Format> displayFormats;
  std::vector<Format> depthFormats;
  std::vector<Format> unmatchedDepthFormats;
};

struct HeadlessAdapter {
  AdapterIdentifier identifier;
  DisplayMode desktopMode;
  std::vector<DisplayMode> modes;
  std::vector<HeadlessDeviceType> deviceTypes;
};

// A machine as most players have it: a 1024 x 768 32-bit desktop; 640 x 480,
// 800 x 600 and 1024 x 768 in X8R8G8B8 and R5G6B5; a hardware device with
// transform and lighting that can render windowed, and a reference device.
HeadlessAdapter standardAdapter();
DeviceCaps capsFor(DeviceType type, uint32_t devCaps, uint32_t caps2);

struct CreateDeviceCall {
  uint32_t adapter = 0;
  DeviceType type = DEVICE_HAL;
  WindowHandle focusWindow = nullptr;
  uint32_t behaviorFlags = 0;
  PresentParameters params;
  Result result = RESULT_OK;
};

class HeadlessGraphicsSystem;

class HeadlessGraphics : public GraphicsFactory {
 public:
  explicit HeadlessGraphics(CallLog& log);
  ~HeadlessGraphics() override;
  GraphicsSystem* createGraphicsSystem(uint32_t version) override;

  // Scripted by the test.
  bool systemUnavailable = false;
  std::vector<HeadlessAdapter> adapters{standardAdapter()};
  std::deque<Result> createDeviceResults;  // the next creations' results; empty: success
  // Devices made while set are null devices: they record nothing (benchmarks).
  bool nullDevices = false;

  // What happened, and what is alive.
  std::vector<CreateDeviceCall> createDeviceCalls;
  HeadlessGraphicsSystem* system = nullptr;  // the live system, if any
  HeadlessDevice* device = nullptr;          // the device made last, while it lives
  const GraphicsLiveCounts& live() const { return *counts_; }

 private:
  friend class HeadlessGraphicsSystem;
  CallLog& log_;
  SharedCounts counts_ = std::make_shared<GraphicsLiveCounts>();
  // Shared with what this factory made, so they can tell whether it still exists.
  std::shared_ptr<HeadlessGraphics*> self_ = std::make_shared<HeadlessGraphics*>(this);
};

class HeadlessGraphicsSystem : public GraphicsSystem {
 public:
  HeadlessGraphicsSystem(std::shared_ptr<HeadlessGraphics*> factory, SharedCounts counts, CallLog& log);
  ~HeadlessGraphicsSystem() override;

  uint32_t getAdapterCount() override;
  Result getAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* id) override;
  uint32_t getAdapterModeCount(uint32_t adapter) override;
  Result enumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* out) override;
  Result getAdapterDisplayMode(uint32_t adapter, DisplayMode* out) override;
  Result checkDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                         Format backBufferFormat, bool windowed) override;
  Result checkDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                           ResourceType resource, Format checkFormat) override;
  Result checkDepthStencilMatch(uint32_t adapter, DeviceType type, Format adapterFormat,
                                Format renderTargetFormat, Format depthFormat) override;
  Result getDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps* caps) override;
  Result createDevice(uint32_t adapter, DeviceType type, WindowHandle focusWindow,
                      uint32_t behaviorFlags, PresentParameters* params, Device** device) override;

 private:
  HeadlessAdapter* findAdapter(uint32_t adapter);
  HeadlessDeviceType* findType(uint32_t adapter, DeviceType type);

  std::shared_ptr<HeadlessGraphics*> factory_;
  SharedCounts counts_;
  CallLog& log_;
};

}  // namespace platform::headless
