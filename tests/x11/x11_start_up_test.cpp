// The real program's start-up on an X server: the restores inside
// `Application::create` make the mouse before SDL has pumped the window's
// focus event. Needs an X display (the test command runs it under Xvfb);
// without one it is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "platform/services.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/application.h"
#include "shell/input_devices.h"
#include "shell/options.h"

namespace {

// Hands the waiting messages to the window as the loop does; whether one of
// them brought the focus.
bool pumpMessages() {
  platform::WindowSystem& windows = *platform::services().windows;
  bool activated = false;
  platform::Message message;
  while (windows.peekMessage(&message, true)) {
    if (message.message == platform::MSG_ACTIVATE && (message.wParam & 0xFFFF) != platform::ACTIVATE_INACTIVE)
      activated = true;
    windows.translateMessage(message);
    windows.dispatchMessage(message);
  }
  return activated;
}

// Pumps until the window system reports the focus, for at most 10 s.
bool pumpUntilFocused() {
  const double deadline = platform::clockSeconds() + 10.0;
  while (platform::clockSeconds() < deadline) {
    if (pumpMessages()) return true;
    SDL_Delay(10);
  }
  return false;
}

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

class X11StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
    // The test command sets the offscreen driver for everything else.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    platform_ = std::make_unique<platform::sdl::SdlPlatform>();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) GTEST_SKIP() << "the X display does not open: " << SDL_GetError();
    options = {1, 1, 1, 255, 100, 100, 800, 600, 1};
  }
  void TearDown() override {
    releaseInputDevices();
    activeApplication = nullptr;
  }
  std::unique_ptr<platform::sdl::SdlPlatform> platform_;
};

TEST_F(X11StartUp, MouseMadeAtStartUpReadsOnceTheWindowHasTheFocus) {
  MouseAtStartUp app;
  ASSERT_EQ(app.create(), 0);
  EXPECT_EQ(app.created, platform::RESULT_OK);
  ASSERT_NE(mouseDevice, nullptr);

  ASSERT_TRUE(pumpUntilFocused()) << "the window never got the focus";

  platform::MouseState state;
  EXPECT_EQ(mouseDevice->getDeviceState(sizeof(state), &state), platform::RESULT_OK);
  EXPECT_TRUE(SDL_GetRelativeMouseMode());  // the pointer is the game's now
  app.cleanup();
}

// The switch to full screen moves and resizes the window under the still
// pointer, and SDL reports that as motion: the first read after the focus
// comes must find none, so the menu pointer starts where it was placed.
class FullScreenAtStartUp : public MouseAtStartUp {
 public:
  platform::Result restoreDeviceResources() override {
    created = createMouse();
    if (windowed) toggleFullscreen();
    return 0;
  }
};

TEST_F(X11StartUp, TheSwitchToFullScreenIsNoMouseMotion) {
  FullScreenAtStartUp app;
  ASSERT_EQ(app.create(), 0);
  ASSERT_EQ(app.windowed, 0);
  ASSERT_TRUE(pumpUntilFocused()) << "the window never got the focus";
  // Whatever SDL still has from the switch arrives before the read.
  SDL_Delay(200);
  pumpMessages();

  platform::MouseState state;
  ASSERT_EQ(mouseDevice->getDeviceState(sizeof(state), &state), platform::RESULT_OK);
  EXPECT_EQ(state.x, 0);
  EXPECT_EQ(state.y, 0);
  app.cleanup();
}

// A word typed through the X server far quicker than frames come: each key
// is down and up again before anything polls the keyboard, and every one
// is kept as a press, in order.
TEST_F(X11StartUp, KeysTypedQuicklyAllArriveAsPresses) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  MouseAtStartUp app;
  ASSERT_EQ(app.create(), 0);
  ASSERT_TRUE(pumpUntilFocused()) << "the window never got the focus";
  platform::forgetKeyPresses();
  ASSERT_EQ(std::system("xdotool type --delay 10 newbie"), 0);
  std::string typed;
  const double deadline = platform::clockSeconds() + 5.0;
  while (typed.size() < 6 && platform::clockSeconds() < deadline) {
    pumpMessages();
    typed.clear();
    for (const platform::KeyPress& press : platform::keyPresses()) typed += static_cast<char>(press.virtualKey);
    SDL_Delay(10);
  }
  EXPECT_EQ(typed, "NEWBIE");
  app.cleanup();
}

}  // namespace
