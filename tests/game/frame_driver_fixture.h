#pragma once
// The whole game on the headless backend: the real `application` started as
// `main` starts it, in a temporary copy of the stand-in data, driven frame by
// frame through the shell's own frame. Tests script keys, the mouse, the
// joystick and window messages, fix the clock's seed, and read back what a
// frame left: the game state, the texts and sprites drawn, the audio log and
// the device's complaints (a frame with any fails the test).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/game_application.h"
#include "game/hud_texts.h"
#include "platform/headless/headless_platform.h"
#include "shell/options.h"
#include "tests/game/world_fixture.h"
#include "tests/support/test_paths.h"

namespace game_test {

inline constexpr float FRAME = 0.02f;
// The seed the set-up and the restore take from the clock.
inline constexpr unsigned FIXED_SEED = 20240611;

class FrameDriver {
 public:
  FrameDriver();
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // Writes "options.dat" for the next set-up (a game start reads it again).
  void writeOptions(const Options& values);
  // Start-up as `main` does it; false when the application refused.
  bool boot();
  // Delivers the waiting window messages, then runs one frame after the
  // clock moved on by dt; each frame runs the actions scripted for it first.
  void step(int frames = 1, float dt = FRAME);
  void stepFor(float seconds, float dt = FRAME);
  // Steps until the predicate holds, at most `cap` frames; whether it held.
  bool runUntil(const std::function<bool()>& done, int cap);
  // An episode button pressed in the menu: a per-frame callback on the
  // current screen removes itself and starts episode N inside the menu update.
  void startGame(int episode);
  // Runs `action` before frame number `frame` (counted from 0 at boot).
  void at(int frame, std::function<void()> action) { script_[frame].push_back(std::move(action)); }
  // The window closes as the user closes it.
  void close();

  // Input, held until released.
  void holdKey(int key) { platform.system.holdKey(key); }
  void releaseKey(int key) { platform.system.releaseKey(key); }
  void releaseAllKeys() { platform.system.keysHeld.clear(); }
  void moveMouse(int dx, int dy) { platform.input.moveMouse(dx, dy); }
  void turnWheel(int notches) { platform.input.turnWheel(notches); }
  void setMouseButton(int button, bool down) { platform.input.setMouseButton(button, down); }
  // The menu pointer moved onto (x, y) within one frame.
  void pointAt(int x, int y);
  // The left button down for one frame and up the next: menu widgets act
  // on the release, so a press that comes and goes inside one frame is lost.
  void click();
  void clickAt(int x, int y) {
    pointAt(x, y);
    click();
  }
  // A key held for `frames` frames, then let go.
  void pressKey(int key, int frames = 1);
  // Letters (Shift for capitals), digits and blanks, one key at a time, each
  // held for a frame and let go long enough for an edit box to take the next.
  void typeText(const std::string& text);
  void post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    platform.windows.post(message, wParam, lParam);
  }

  // What the last frame drew and sounded.
  const std::vector<HudText>& texts() const { return application.drawnTexts; }
  // The drawn text that reads exactly so, or null.
  const HudText* text(const std::string& content) const;
  bool shows(const std::string& content) const { return text(content) != nullptr; }
  std::vector<std::string> audioLog() const { return platform.log.matching("sound"); }
  platform::headless::HeadlessDevice* device() const { return platform.graphics.device; }

  // Placing objects in the game's creation pattern.
  Enemy* parkEnemy(const Vec3& position, const std::string& mesh = "shuttle4.x");

  int frame() const { return frame_; }

  platform::headless::HeadlessPlatform platform;
  testing_support::TempDir folder;

 private:
  void pumpMessages();
  void checkDevice();

  std::filesystem::path previousFolder_;
  std::map<int, std::vector<std::function<void()>>> script_;
  int frame_ = 0;
  bool closed_ = false;
};

// A test with a fresh driver, booted and at the main menu.
class FrameDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(driver.boot()); }
  FrameDriver driver;
};

}  // namespace game_test

namespace game_test {

// A game of episode 1 running, its first frame done, with a joystick plugged
// in (axes centred) and the click cooldown run out.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  PlayerShip& ship() { return *players[0]; }
  FrameDriver driver;
  platform::headless::HeadlessInput::Joystick* stick = nullptr;
};

}  // namespace game_test
