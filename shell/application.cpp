/*
 * Opens the window and the graphics device, then alternates between dispatching messages and
 * running frames until a quit message arrives. create() has to succeed before run(), since a frame
 * uses the device without checking it. `active` and `ready` together gate the frames: initDevice()
 * turns the first on, while a mode switch or a pause turns the second off. Device resources go
 * through paired hooks, create then restore and, on the way down, invalidate then destroy.
 */
#include "shell/application.h"

#include <cstdio>

#include "platform/services.h"
#include "platform/system.h"
#include "shell/control_timer.h"

using namespace platform;

Application* activeApplication = nullptr;
int pauseCount = 0;

namespace {

WindowSystem* windows() { return services().windows; }

}  // namespace

Application::Application() { activeApplication = this; }

Result Application::applyWindowStyle() {
  if (windows() && window) windows()->setStyle(window, windowed ? windowStyle : FULLSCREEN_STYLE);
  return 0;
}

Result Application::acceptDevice(const DeviceCaps&, uint32_t, Format) { return 0; }

void Application::releaseDevice() {
  if (device) device->release();
  device = nullptr;
}

void Application::releaseDirect3D() {
  if (direct3D) direct3D->release();
  direct3D = nullptr;
}

Result Application::create() {
  // Without a screen the game would run unseen until killed: stop before the
  // graphics, the window or the sound start.
  if (windows() && !windows()->hasDisplay()) return showError(APP_ERR_NO_DISPLAY, ERROR_APP_MUST_EXIT);
  GraphicsFactory* factory = services().graphics;
  direct3D = factory ? factory->createGraphicsSystem(120) : nullptr;
  if (!direct3D) return showError(APP_ERR_NO_DIRECT3D, ERROR_APP_MUST_EXIT);

  if (Result r = buildDeviceList(); failed(r)) {
    releaseDirect3D();
    return showError(r, ERROR_APP_MUST_EXIT);
  }

  WindowSystem* ws = windows();
  if (!ws) {
    releaseDirect3D();
    return showError(RESULT_FAIL, ERROR_APP_MUST_EXIT);
  }
  if (!window) {
    WindowClass windowClass{"D3D Window", windowProc, 101};
    // The window is exactly 400 x 300 inside; no menu height is added.
    const Rect client{0, 0, clientWidth, clientHeight};
    const Rect frame = ws->adjustWindowRect(client, WINDOWED_STYLE);
    if (ws->registerClass(windowClass))
      window = ws->createWindow(windowClass.name, title, WINDOWED_STYLE, DEFAULT_POSITION,
                                DEFAULT_POSITION, frame.width(), frame.height());
    if (!window) {
      releaseDirect3D();
      return showError(RESULT_FAIL, ERROR_APP_MUST_EXIT);
    }
  }

  if (!focusWindow) focusWindow = window;
  // initDevice() needs all three: the style to put back, the rectangle for the window's position
  // and the client size for the back buffer.
  windowStyle = ws->getStyle(window);
  windowRect = ws->getWindowRect(window);
  clientRect = ws->getClientRect(window);

  if (Result r = initOnce(); failed(r)) {
    releaseDirect3D();
    return showError(r, ERROR_APP_MUST_EXIT);
  }
  if (Result r = initDevice(); failed(r)) {
    releaseDirect3D();
    return showError(r, ERROR_APP_MUST_EXIT);
  }

  controlTimer(TIMER_START);
  ready = 1;
  return 0;
}

// A window gets a back buffer of its client size in the desktop's format, 400 x 300 for the
// default size; full screen takes size and format from the chosen mode.
void Application::setBackBufferSize() {
  if (windowed) {
    presentParams.backBufferWidth = static_cast<uint32_t>(clientRect.width());
    presentParams.backBufferHeight = static_cast<uint32_t>(clientRect.height());
    presentParams.backBufferFormat = adapter().desktopMode.format;
  } else {
    const ModeInfo& mode = currentDevice().modes[currentDevice().currentMode];
    presentParams.backBufferWidth = mode.width;
    presentParams.backBufferHeight = mode.height;
    presentParams.backBufferFormat = mode.format;
  }
}

// Needs the device list and direct3D in place and no device held. It calls itself at most once:
// the second pass runs on the reference device, which is not DEVICE_HAL and so returns its
// failure.
Result Application::initDevice() {
  DeviceInfo& info = currentDevice();
  const ModeInfo& mode = info.modes[info.currentMode];
  applyWindowStyle();

  presentParams = PresentParameters{};
  presentParams.windowed = info.windowed;
  presentParams.backBufferCount = 1;
  presentParams.multiSampleType = info.multiSampleType;
  presentParams.swapEffect = SWAP_DISCARD;
  presentParams.deviceWindow = window;
  presentParams.enableAutoDepthStencil = useDepthBuffer;
  presentParams.autoDepthStencilFormat = mode.depthStencilFormat;
  setBackBufferSize();

  Result r = direct3D->createDevice(currentAdapter, info.deviceType, focusWindow, mode.behavior,
                                    &presentParams, &device);
  if (succeeded(r)) {
    if (windowed && windows()) windows()->setWindowPosition(window, windowRect);
    device->getBackBufferDesc(&backBufferDesc);
    r = createDeviceResources();
    if (succeeded(r)) r = restoreDeviceResources();
    if (succeeded(r)) {
      active = 1;
      return 0;
    }
    // Both hooks run even when createDeviceResources() failed and nothing was restored, so
    // overrides must cope with resources that were never made.
    invalidateDeviceResources();
    destroyDeviceResources();
    releaseDevice();
  } else {
    device = nullptr;
  }

  if (info.deviceType != DEVICE_HAL) return r;
  // Fall back to the reference device of the first adapter. Without one there
  // is nothing to fall back to: retrying would only fail the same way again.
  AdapterInfo& first = adapters[0];
  // The device count stands for "none found". With a HAL device at 0 and a reference device at 1,
  // this ends as 1 of 2; with the HAL device alone it stays 1, equal to the count.
  uint32_t reference = first.deviceCount;
  for (uint32_t i = 0; i < first.deviceCount; ++i)
    if (first.devices[i].deviceType == DEVICE_REF) {
      reference = i;
      break;
    }
  if (adapterCount == 0 || reference == first.deviceCount) return r;
  showError(r, ERROR_SWITCHED_TO_REFERENCE);
  currentAdapter = 0;
  first.currentDevice = reference;
  windowed = first.devices[reference].windowed;
  return initDevice();
}

Result Application::resetDevice() {
  // Direct3D refuses a reset while default-pool resources are still held, so the hook lets them go
  // first; restoring waits until the reset has worked.
  Result r = invalidateDeviceResources();
  if (succeeded(r)) r = device->reset(&presentParams);
  if (failed(r)) {
    // The caller closes the window; leave a trace of why.
    std::fprintf(stderr, "Kelvane: could not reset the graphics device (0x%08x)\n", static_cast<unsigned>(r));
    return r;
  }
  device->getBackBufferDesc(&backBufferDesc);
  return restoreDeviceResources();
}

Result Application::toggleFullscreen() {
  DeviceInfo& info = currentDevice();
  if (!windowed && !info.canWindow) return forceWindowed();

  ready = 0;
  // Both flags flip together: presentParams.windowed follows the device's, while the back buffer
  // size follows the application's.
  windowed = !windowed;
  info.windowed = !info.windowed;
  applyWindowStyle();
  presentParams.windowed = info.windowed;
  presentParams.multiSampleType = info.multiSampleType;
  presentParams.autoDepthStencilFormat = info.modes[info.currentMode].depthStencilFormat;
  presentParams.deviceWindow = window;
  setBackBufferSize();

  if (succeeded(resetDevice())) {
    if (windowed && windows()) windows()->setWindowPosition(window, windowRect);
    ready = 1;
    return 0;
  }
  if (!windowed) return RESULT_FAIL;
  return forceWindowed();
}

Result Application::forceWindowed() {
  if (!currentDevice().canWindow) {
    bool found = false;
    for (uint32_t a = 0; a < adapterCount && !found; ++a)
      for (uint32_t d = 0; d < adapters[a].deviceCount && !found; ++d)
        if (adapters[a].devices[d].canWindow) {
          currentAdapter = a;
          adapters[a].currentDevice = d;
          found = true;
        }
    if (!found) return RESULT_FAIL;
  }
  currentDevice().windowed = 1;
  windowed = 1;
  ready = 0;
  invalidateDeviceResources();
  destroyDeviceResources();
  Result r = RESULT_OK;
  // release() returns the references left. Above 0 something still holds the old device, so no new
  // one is created and the error box is shown instead.
  if (device && device->release() > 0) r = APP_ERR_NONZERO_REFCOUNT;
  device = nullptr;
  if (succeeded(r)) r = initDevice();
  if (failed(r)) return showError(r, ERROR_APP_MUST_EXIT);
  ready = 1;
  return 0;
}

Result Application::cleanup() {
  // Frames are shut off first, then resources, device and graphics system go in that order;
  // shutdown() runs last and finds no device to use.
  active = 0;
  ready = 0;
  if (device) {
    invalidateDeviceResources();
    destroyDeviceResources();
    releaseDevice();
  }
  releaseDirect3D();
  return shutdown();
}

int Application::run() {
  WindowSystem* ws = windows();
  if (!ws) return 0;
  Message message;
  ws->peekMessage(&message, false);
  while (message.message != MSG_QUIT) {
    // An active application peeks, so an empty queue leaves time for a frame; an inactive one
    // waits in getMessage. Active but paused, it goes on polling without frames.
    const bool gotMessage = active ? ws->peekMessage(&message, true) : ws->getMessage(&message);
    if (message.message == MSG_QUIT) break;
    if (gotMessage) {
      ws->translateMessage(message);
      ws->dispatchMessage(message);
    } else if (active && ready && failed(runFrame())) {
      ws->sendMessage(window, MSG_CLOSE, 0, 0);
    }
  }
  return static_cast<int>(message.wParam);
}

Result Application::runFrame() {
  Result level = device->testCooperativeLevel();
  // Counts as success, or run() would close the window; the next pass asks again until the device
  // can be reset.
  if (level == RESULT_DEVICE_LOST) return 0;
  if (level == RESULT_DEVICE_NOT_RESET) {
    // The desktop format may have changed while the device was lost, and a windowed back buffer
    // has to follow it.
    if (windowed) {
      direct3D->getAdapterDisplayMode(currentAdapter, &adapter().desktopMode);
      presentParams.backBufferFormat = adapter().desktopMode.format;
    }
    return resetDevice();
  }
  if (failed(level)) return level;

  time = static_cast<float>(controlTimer(TIMER_APP_TIME));
  elapsed = static_cast<float>(controlTimer(TIMER_ELAPSED));
  // No time has passed, so nothing is updated or drawn, and the key presses stay for the next
  // frame.
  if (elapsed == 0) return 0;
  const Result updated = updateFrame();
  // The update has had this frame's key presses; the next frame gets the
  // ones that come after.
  forgetKeyPresses();
  if (failed(updated)) return updated;
  if (Result r = renderFrame(); failed(r)) return r;
  // The result is not looked at: a device lost here shows up in testCooperativeLevel() on the next
  // frame.
  device->present();
  return 0;
}

void Application::setPaused(bool pause) {
  // An un-pause with nothing paused would leave the count below 0 and the
  // application never ready again.
  if (!pause && pauseCount == 0) return;
  // Pauses nest, and the outermost pair alone touches the timer: two pauses count 1, 2 and stop it
  // once; two resumes count 1, 0 and start it once.
  pauseCount += pause ? 1 : -1;
  ready = pauseCount == 0;
  if (pause && pauseCount == 1) controlTimer(TIMER_STOP);
  if (!pause && pauseCount == 0) controlTimer(TIMER_START);
}
