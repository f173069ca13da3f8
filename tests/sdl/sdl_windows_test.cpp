/*
 * Checks that window calls and SDL events come out as the window messages the shell expects, and
 * that SDL keys come out as the game's key codes. The window tests share a fixture that registers
 * a class, opens a 400 x 300 window and pushes events made by hand into SDL's own queue. Draining
 * that queue dispatches each message to a window procedure that records it in a global list, which
 * the tests then compare. The key tests need no window: one calls the mapping directly, the other
 * pushes key events and reads the log of presses.
 */
#include "platform/sdl/sdl_windows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/system.h"

namespace {

using namespace platform;
using platform::sdl::SdlWindows;

// Filled by recordingProc and shared by the window tests. SetUp's own drain may leave entries
// here, so a test clears it before it counts messages.
std::vector<Message> received;

// The size-limits query is answered but not recorded, so it can't upset the exact message counts
// in the tests.
intptr_t recordingProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == MSG_GET_MIN_MAX_INFO) {
    auto* info = reinterpret_cast<MinMaxInfo*>(lParam);
    info->minTrackWidth = 100;
    info->minTrackHeight = 100;
    return 0;
  }
  received.push_back({window, message, wParam, lParam});
  return 0;
}

class SdlWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    received.clear();
    ASSERT_TRUE(windows.registerClass({"Test Window", recordingProc, 101}));
    window = windows.createWindow("Test Window", "Kelvane", 0x90CE0000, DEFAULT_POSITION, DEFAULT_POSITION,
                                  400, 300);
    ASSERT_NE(window, nullptr);
    // Borrowed from the handle: the fixture destroys the window through `windows` and never
    // through this pointer.
    sdlWindow = platform::sdl::asSdlWindow(window)->sdl;
    // Messages caused by creating the window are used up here, so a test's first drain sees only
    // its own.
    drain();
  }
  void TearDown() override {
    windows.destroyWindow(window);
    // SDL's event queue outlives the fixture, so what destroying the window leaves behind is taken
    // out before the next test.
    drain();
  }
  // Hands every waiting message to the window procedure.
  void drain() {
    // Passing true removes the message that is read; with false the same one would come back and
    // the loop would not end.
    Message m;
    while (windows.peekMessage(&m, true)) windows.dispatchMessage(m);
  }
  // The window ID ties the event to the fixture's window. SDL copies the event into its queue, so
  // a local one is enough.
  void pushWindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(sdlWindow);
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
  }

  SdlWindows windows;
  WindowHandle window = nullptr;
  SDL_Window* sdlWindow = nullptr;
};

TEST_F(SdlWindowsTest, WindowHasTheClientSizeAskedForAndItsLimits) {
  const Rect client = windows.getClientRect(window);
  EXPECT_EQ(client.width(), 400);
  EXPECT_EQ(client.height(), 300);
  EXPECT_EQ(windows.adjustWindowRect({0, 0, 400, 300}, 0x90CE0000).height(), 300);
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL);
  // Asked for, as the test command asks for it, the offscreen driver stands
  // for a display.
  if (SDL_getenv("SDL_VIDEODRIVER")) {
    EXPECT_TRUE(windows.hasDisplay());
  }
  int w = 0, h = 0;
  // The 100 x 100 minimum is what recordingProc wrote in reply to the size-limits query, so this
  // also shows that the reply reaches SDL.
  SDL_GetWindowMinimumSize(sdlWindow, &w, &h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 100);
}

TEST_F(SdlWindowsTest, FullScreenStyleCoversTheDesktopAndWindowedStyleGoesBack) {
  // Kept before the style changes, because the way back sets the style first and then restores
  // this rectangle.
  const Rect windowed = windows.getWindowRect(window);
  SDL_Rect desktop;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
  windows.setStyle(window, 0x90080000);
  const Rect full = windows.getWindowRect(window);
  EXPECT_EQ(full.left, desktop.x);
  EXPECT_EQ(full.top, desktop.y);
  EXPECT_EQ(full.width(), desktop.w);
  EXPECT_EQ(full.height(), desktop.h);
  windows.setStyle(window, 0x90CE0000);
  windows.setWindowPosition(window, windowed);
  EXPECT_EQ(windows.getClientRect(window).width(), 400);
  EXPECT_EQ(windows.getStyle(window), 0x90CE0000u);
}

// Each SDL event must give exactly the listed messages and focus reports, no more. In the focus
// lists true means lost, and an empty list means the callback must not run, as for EXPOSED and
// CLOSE.
TEST_F(SdlWindowsTest, EventsBecomeTheShellsMessages) {
  std::vector<bool> focusChanges;
  platform::sdl::asSdlWindow(window)->onFocusChange = [&](bool lost) { focusChanges.push_back(lost); };
  struct Case {
    Uint8 event;
    std::vector<uint32_t> messages;
    std::vector<uintptr_t> wParams;
    std::vector<bool> focus;
  } cases[] = {
      {SDL_WINDOWEVENT_MINIMIZED, {MSG_SIZE}, {SIZE_MINIMIZED}, {true}},
      {SDL_WINDOWEVENT_HIDDEN, {MSG_SIZE}, {SIZE_MINIMIZED}, {true}},
      {SDL_WINDOWEVENT_RESTORED, {MSG_SIZE}, {SIZE_RESTORED}, {false}},
      {SDL_WINDOWEVENT_MAXIMIZED, {MSG_SIZE}, {SIZE_RESTORED}, {false}},
      {SDL_WINDOWEVENT_FOCUS_LOST, {MSG_ACTIVATE}, {ACTIVATE_INACTIVE}, {true}},
      {SDL_WINDOWEVENT_FOCUS_GAINED, {MSG_ACTIVATE}, {ACTIVATE_ACTIVE}, {false}},
      {SDL_WINDOWEVENT_EXPOSED, {MSG_PAINT}, {0}, {}},
      {SDL_WINDOWEVENT_CLOSE, {MSG_CLOSE}, {0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.event));
    received.clear();
    focusChanges.clear();
    pushWindowEvent(c.event);
    drain();
    std::vector<uint32_t> messages;
    std::vector<uintptr_t> wParams;
    for (const Message& m : received) {
      messages.push_back(m.message);
      // Only the low 16 bits are compared, so 0x00010001 would count as 1 and anything in the
      // upper bits is ignored.
      wParams.push_back(m.wParam & 0xFFFF);
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(wParams, c.wParams);
    EXPECT_EQ(focusChanges, c.focus);
  }

  // A size change is a whole size-move loop with the new client size.
  received.clear();
  // The new size travels packed in lParam, width in the low word and height in the high one: 640 x
  // 480 is 0x01E00280.
  pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
  drain();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].message, MSG_ENTER_SIZE_MOVE);
  EXPECT_EQ(received[1].message, MSG_EXIT_SIZE_MOVE);
  EXPECT_EQ(lowWord(received[1].lParam), 640);
  EXPECT_EQ(highWord(received[1].lParam), 480);

  // The quit event (the window manager, or SIGTERM) closes the window.
  received.clear();
  // This event names no window, yet the close message must still reach the window's procedure.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  drain();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, MSG_CLOSE);
}

// Peeking with false leaves the message queued, so the next get returns the same paint. The get
// that meets the quit returns false but still fills in the message, with the exit code 3 in
// wParam.
TEST_F(SdlWindowsTest, QueueOrderQuitAndSend) {
  windows.postMessage(window, MSG_PAINT, 0, 0);
  windows.postQuitMessage(3);
  Message m;
  ASSERT_TRUE(windows.peekMessage(&m, false));
  EXPECT_EQ(m.message, MSG_PAINT);
  ASSERT_TRUE(windows.getMessage(&m));
  EXPECT_EQ(m.message, MSG_PAINT);
  EXPECT_FALSE(windows.getMessage(&m));
  EXPECT_EQ(m.message, MSG_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  received.clear();
  windows.sendMessage(window, MSG_CLOSE, 0, 0);
  ASSERT_EQ(received.size(), 1u);  // at once, not queued
  EXPECT_FALSE(windows.peekMessage(&m, false));
}

// A key with no code in the game maps to 0, as F5 does, and both Enter keys share one code.
TEST(SdlKeys, KeyEventsMapToVirtualKeys) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int virtualKey;
  } cases[] = {
      {SDLK_a, SDL_SCANCODE_Q, 'A'},  // letters follow the layout
      {SDLK_7, SDL_SCANCODE_7, '7'},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KEY_ENTER},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KEY_ENTER},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KEY_CONTROL},
      {SDLK_PAUSE, SDL_SCANCODE_PAUSE, KEY_PAUSE},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KEY_ADD},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KEY_QUOTE},
      {SDLK_F5, SDL_SCANCODE_F5, 0},
  };
  for (const auto& c : cases) {
    SDL_Keysym key{};
    key.sym = c.sym;
    key.scancode = c.scancode;
    EXPECT_EQ(platform::sdl::virtualKeyOf(key), c.virtualKey) << SDL_GetKeyName(c.sym);
  }
}

// Key-down events are kept as SDL queues them, before any poll of the
// keyboard: a key let go before the next frame still counts once. The
// platform as `main` makes it, so the log exists before SDL's events start.
TEST(SdlKeyPresses, KeyDownsAreKeptInTheOrderPressed) {
  platform::sdl::SdlPlatform platform;
  auto push = [](Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  push(SDL_KEYDOWN, SDLK_n, SDL_SCANCODE_N);
  push(SDL_KEYUP, SDLK_n, SDL_SCANCODE_N);
  push(SDL_KEYDOWN, SDLK_n, SDL_SCANCODE_N, KMOD_NONE, 1);  // auto-repeat
  push(SDL_KEYDOWN, SDLK_F5, SDL_SCANCODE_F5);               // no code of the game's
  push(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_RSHIFT);
  push(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  std::vector<std::pair<int, bool>> seen;
  for (const KeyPress& p : keyPresses()) seen.emplace_back(p.virtualKey, p.shift);
  // Six events leave three entries: the release, the auto-repeat and F5 add nothing, and the shift
  // flag comes from the event's own modifiers.
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{'N', false}, {'1', true}, {KEY_BACKSPACE, false}}));
  forgetKeyPresses();
  EXPECT_TRUE(keyPresses().empty());
  // The queue belongs to the whole process, so key events still waiting are dropped before another
  // test can meet them.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
