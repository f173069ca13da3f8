#pragma once
// The real backend's graphics system: one adapter (the OpenGL driver on the
// first display) whose mode list holds the usual sizes and the desktop's own
// in a 32-bit and a 16-bit format, and devices over OpenGL.

#include <vector>

#include "platform/graphics.h"

namespace platform::sdl {

// The modes the adapter offers for a desktop of the given size and refresh
// rate: 640 x 480, 800 x 600, 1024 x 768 and the desktop's size, each in
// X8R8G8B8 and in R5G6B5, smallest first within each format.
std::vector<DisplayMode> adapterModes(uint32_t desktopWidth, uint32_t desktopHeight, uint32_t refreshRate);

class GlGraphicsSystem : public GraphicsSystem {
 public:
  GlGraphicsSystem();
  ~GlGraphicsSystem() override;

  uint32_t getAdapterCount() override { return 1; }
  Result getAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* id) override;
  uint32_t getAdapterModeCount(uint32_t adapter) override;
  Result enumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* out) override;
  Result getAdapterDisplayMode(uint32_t adapter, DisplayMode* out) override;
  Result checkDeviceType(uint32_t adapter, DeviceType type, Format displayFormat, Format backBufferFormat,
                         bool windowed) override;
  Result checkDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                           ResourceType resource, Format checkFormat) override;
  Result checkDepthStencilMatch(uint32_t adapter, DeviceType type, Format adapterFormat, Format renderTargetFormat,
                                Format depthFormat) override;
  Result getDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps* caps) override;
  Result createDevice(uint32_t adapter, DeviceType type, WindowHandle focusWindow, uint32_t behaviorFlags,
                      PresentParameters* params, Device** device) override;

 private:
  DisplayMode desktopMode() const;
  bool videoReady_ = false;
};

class GlGraphicsFactory : public GraphicsFactory {
 public:
  GraphicsSystem* createGraphicsSystem(uint32_t version) override;
};

}  // namespace platform::sdl
