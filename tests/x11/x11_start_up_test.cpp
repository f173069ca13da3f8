// The real program's start-up on an X server: the restores inside
// `Application::create` make the mouse before SDL has pumped the window's
// focus event. Needs an X display (the test command runs it under Xvfb);
// without one it is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"
#include "platform/services.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/application.h"
#include "shell/input_devices.h"
#include "shell/options.h"

namespace {

class MouseAtStartUp : public Application {
 public:
  MouseAtStartUp() {
    title = "Kelvane";
    useDepthBuffer = 1;
  }
  platform::Result restoreDeviceResources() override {
    created = createMouse();
    return 0;
  }
  platform::Result created = -1;
};

TEST(X11StartUp, MouseMadeAtStartUpReadsOnceTheWindowHasTheFocus) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
  // The test command sets the offscreen driver for everything else.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  platform::sdl::SdlPlatform platform;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) GTEST_SKIP() << "the X display does not open: " << SDL_GetError();
  options = {1, 1, 1, 255, 100, 100, 800, 600, 1};

  MouseAtStartUp app;
  ASSERT_EQ(app.create(), 0);
  EXPECT_EQ(app.created, platform::RESULT_OK);
  ASSERT_NE(mouseDevice, nullptr);

  // Pump messages as the loop does until the window system reports the focus.
  platform::WindowSystem& windows = *platform::services().windows;
  bool activated = false;
  const double deadline = platform::clockSeconds() + 10.0;
  while (!activated && platform::clockSeconds() < deadline) {
    platform::Message message;
    while (windows.peekMessage(&message, true)) {
      if (message.message == platform::MSG_ACTIVATE && (message.wParam & 0xFFFF) != platform::ACTIVATE_INACTIVE)
        activated = true;
      windows.translateMessage(message);
      windows.dispatchMessage(message);
    }
    SDL_Delay(10);
  }
  ASSERT_TRUE(activated) << "the window never got the focus";

  platform::MouseState state;
  EXPECT_EQ(mouseDevice->getDeviceState(sizeof(state), &state), platform::RESULT_OK);
  EXPECT_TRUE(SDL_GetRelativeMouseMode());  // the pointer is the game's now

  releaseInputDevices();
  app.cleanup();
  activeApplication = nullptr;
}

}  // namespace
