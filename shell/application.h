#pragma once
// The application shell: the window, the graphics system and device, device
// choice and reset, the message loop with one frame per idle pass, the frame
// timer and pauses. Everything game-specific happens in the hooks a derived
// class overrides.

#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/window.h"
#include "shell/device_list.h"

// The shell's own failure codes, turned into box texts by showError.
inline constexpr platform::Result APP_ERR_NO_DIRECT3D = static_cast<platform::Result>(0x82000001);
inline constexpr platform::Result APP_ERR_NO_COMPATIBLE_DEVICES = static_cast<platform::Result>(0x82000003);
inline constexpr platform::Result APP_ERR_NO_WINDOWABLE_DEVICES = static_cast<platform::Result>(0x82000004);
inline constexpr platform::Result APP_ERR_NO_HARDWARE_DEVICE = static_cast<platform::Result>(0x82000005);
inline constexpr platform::Result APP_ERR_HAL_NOT_COMPATIBLE = static_cast<platform::Result>(0x82000006);
inline constexpr platform::Result APP_ERR_NO_WINDOWED_HAL = static_cast<platform::Result>(0x82000007);
inline constexpr platform::Result APP_ERR_NO_DESKTOP_HAL = static_cast<platform::Result>(0x82000008);
inline constexpr platform::Result APP_ERR_NO_HAL_THIS_MODE = static_cast<platform::Result>(0x82000009);
inline constexpr platform::Result APP_ERR_NONZERO_REFCOUNT = static_cast<platform::Result>(0x8200000A);
inline constexpr platform::Result APP_ERR_RESIZE_FAILED = static_cast<platform::Result>(0x8200000C);
// No screen to show a window on: nothing else is started.
inline constexpr platform::Result APP_ERR_NO_DISPLAY = static_cast<platform::Result>(0x8200000D);

// How showError reacts: kind 1 ends the program, kind 2 warns and goes on.
enum ErrorKind { ERROR_APP_MUST_EXIT = 1, ERROR_SWITCHED_TO_REFERENCE = 2 };

// Full-screen window style: popup, visible, system menu.
inline constexpr uint32_t FULLSCREEN_STYLE =
    platform::STYLE_POPUP | platform::STYLE_VISIBLE | platform::STYLE_SYSMENU;
// The style the window is created with.
inline constexpr uint32_t WINDOWED_STYLE = platform::STYLE_POPUP | platform::STYLE_VISIBLE |
                                           platform::STYLE_CAPTION | platform::STYLE_SYSMENU |
                                           platform::STYLE_THICKFRAME | platform::STYLE_MINIMIZEBOX;

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The fourteen operations a derived application may replace, in slot order.
  virtual platform::Result applyWindowStyle();
  virtual platform::Result acceptDevice(const platform::DeviceCaps& caps, uint32_t behavior,
                                        platform::Format format);
  virtual platform::Result initOnce() { return 0; }
  virtual platform::Result createDeviceResources() { return 0; }
  virtual platform::Result restoreDeviceResources() { return 0; }
  virtual platform::Result updateFrame() { return 0; }
  virtual platform::Result renderFrame() { return 0; }
  virtual platform::Result invalidateDeviceResources() { return 0; }
  virtual platform::Result destroyDeviceResources() { return 0; }
  virtual platform::Result shutdown() { return 0; }
  virtual platform::Result create();
  virtual int run();
  virtual intptr_t handleMessage(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam);
  virtual void setPaused(bool pause);
  virtual ~Application() = default;

  platform::Result runFrame();
  platform::Result initDevice();
  platform::Result resetDevice();
  platform::Result toggleFullscreen();
  platform::Result forceWindowed();
  platform::Result cleanup();
  platform::Result showError(platform::Result code, int kind);
  platform::Result buildDeviceList();
  bool findDepthStencilFormat(uint32_t adapter, platform::DeviceType type, platform::Format format,
                              platform::Format* depthStencilFormat);

  AdapterInfo adapters[MAX_ADAPTERS];
  uint32_t adapterCount = 0;
  uint32_t currentAdapter = 0;
  int windowed = 0;
  int active = 0;
  int ready = 0;
  platform::PresentParameters presentParams;
  platform::WindowHandle window = nullptr;
  platform::WindowHandle focusWindow = nullptr;
  platform::GraphicsSystem* direct3D = nullptr;
  platform::Device* device = nullptr;
  platform::SurfaceDesc backBufferDesc;
  uint32_t windowStyle = 0;
  platform::Rect windowRect;
  platform::Rect clientRect;
  float time = 0;
  float elapsed = 0;
  std::string title = "D3D8 Application";
  int useDepthBuffer = 0;
  int minDepthBits = 16;
  int minStencilBits = 0;
  int clientWidth = 400;
  int clientHeight = 300;

 private:
  AdapterInfo& adapter() { return adapters[currentAdapter]; }
  DeviceInfo& currentDevice() { return adapter().devices[adapter().currentDevice]; }
  void setBackBufferSize();
  void releaseDevice();
  void releaseDirect3D();
};

// The one application; the window procedure reaches it through this.
extern Application* activeApplication;
// Nesting depth of pauses; frames run only at 0.
extern int pauseCount;

// The window procedure of the shell's window class.
intptr_t windowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
