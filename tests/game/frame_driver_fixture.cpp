/*
 * Runs the whole application frame by frame against a headless platform, with simulated time,
 * input and window messages. A test constructs the driver, boots it, starts an episode from the
 * current menu screen and then steps; each step runs the actions scripted for that frame, advances
 * the clocks, delivers messages and runs one frame. Faults noted by the headless device become
 * test failures with their frame number. Much of the game's state is global, so the constructor
 * brings it to a known start and the destructor clears it for the next test.
 */
#include "tests/game/frame_driver_fixture.h"

#include <cctype>
#include <cstring>

#include "engine/background.h"
#include "engine/game_folder.h"
#include "engine/lights.h"
#include "engine/music_player.h"
#include "engine/random.h"
#include "frontend/episode_choice.h"
#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "game/object_lists.h"
#include "game/random_seed.h"
#include "platform/window.h"
#include "shell/control_timer.h"
#include "shell/input_devices.h"
#include "frontend/image_widget.h"
#include "waves/wave_scripts.h"

namespace game_test {

using namespace platform;

namespace {

// Carries the episode number from startGame to startPendingEpisode, which receives nothing but the
// screen.
int pendingEpisode = 0;

// The waves the tests start at keep the world as the test makes it: they
// create nothing, never end and never run out of time.
void quietRule(WaveSequencer&, float) {}
void quietWave(WaveSequencer& sequencer) {
  sequencer.setUpdateRule(quietRule);
  sequencer.timeLeft = 1e9f;
}

// Removes itself from the screen first, so a later frame can't start the episode again. A number
// outside 1 to 5 starts nothing, and startGame then reports the failure.
void startPendingEpisode(MenuScreen* screen) {
  screen->setOnFrame(nullptr);
  switch (pendingEpisode) {
    case 1: startEpisode1(); break;
    case 2: startEpisode2(); break;
    case 3: startEpisode3(); break;
    case 4: startEpisode4(); break;
    case 5: startEpisode5(); break;
  }
}

}  // namespace

// The old working folder is noted before the change, since the destructor returns to it. The fixed
// seeds make runs repeatable.
FrameDriver::FrameDriver() {
  folder.copyData();
  previousFolder_ = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  resetControlTimer();
  pauseCount = 0;
  timeOfDaySeed = [] { return FIXED_SEED; };
  seedRandom(1);
  options = Options{};
  // A widget test before this one may have left another shell installed.
  activeApplication = &application;
  // Waves count from 1 and the table from 0, so wave 21 sits at index 20. The destructor puts the
  // real scripts back.
  for (int wave : {DEFAULT_START_WAVE, 1, 21, 41, 61, 81}) waveScripts[static_cast<size_t>(wave - 1)] = quietWave;
}

// Closes the window first if the test hasn't, and collects the last device faults before the
// global state is cleared.
FrameDriver::~FrameDriver() {
  if (!closed_ && application.window) close();
  checkDevice();
  // A window that was never made leaves the one-time set-up's music player.
  musicPlayer.release();
  world_test::resetGameState();
  restoreWaveScripts();
  releaseInputDevices();
  lightList.lights.clear();
  dustField.particles.clear();
  forEachScreen([](MenuScreen& screen) {
    screen.clear();
    screen.underlay = nullptr;
    screen.setOnFrame(nullptr);
    screen.skipNextUpdate = screen.active = true;
  });
  cursorWidget.place(0, 0, 0, 0, 0, 0);
  application.window = nullptr;
  application.focusWindow = nullptr;
  application.windowed = 0;
  application.device = nullptr;
  application.direct3D = nullptr;
  application.active = application.ready = 0;
  activeApplication = &application;
  gameFolder.clear();
  // The working folder is left here, before the `folder` member is destroyed after this body.
  std::filesystem::current_path(previousFolder_);
}

// Saving takes its values from the global options, so they are swapped in for the write and put
// back afterwards. To affect a test, this must come before boot, which loads the file.
void FrameDriver::writeOptions(const Options& values) {
  const Options kept = options;
  options = values;
  saveOptions((folder.path() / "options.dat").string());
  options = kept;
}

// The relative file name is found in the test's own folder, which the constructor made current.
bool FrameDriver::boot() {
  loadOptions("options.dat");
  if (failed(application.create())) return false;
  platform.windows.showCursor(false);
  checkDevice();
  return true;
}

// A quit message ends the pumping at once; messages behind it are not dispatched.
void FrameDriver::pumpMessages() {
  Message message;
  while (platform.windows.peekMessage(&message, true)) {
    if (message.message == MSG_QUIT) {
      closed_ = true;
      return;
    }
    platform.windows.dispatchMessage(message);
  }
}

void FrameDriver::checkDevice() {
  headless::HeadlessDevice* d = device();
  if (!d) return;
  for (const std::string& fault : d->faults) ADD_FAILURE() << "frame " << frame_ << ": " << fault;
  // Cleared so that the same fault isn't reported again on the next frame.
  d->faults.clear();
}

// Script actions come first, so input they set is seen by the same frame. After a quit the step
// returns without counting the frame. While the application is inactive, time and the frame count
// still go on.
void FrameDriver::step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    if (auto actions = script_.find(frame_); actions != script_.end())
      for (auto& action : actions->second) action();
    platform.system.advance(dt);
    platform.audio.advance(dt);
    pumpMessages();
    if (closed_) return;
    // A failed frame asks the window to close; the message it leads to is handled on a later pump.
    if (application.active && application.ready && failed(application.runFrame()))
      platform.windows.sendMessage(application.window, MSG_CLOSE, 0, 0);
    checkDevice();
    ++frame_;
  }
}

void FrameDriver::stepFor(float seconds, float dt) {
  // Adding one half rounds to the nearest count: 0.5 s at 0.3 s a frame is 1.67, which becomes 2
  // frames and not 1.
  step(static_cast<int>(seconds / dt + 0.5f), dt);
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more after the last step.
bool FrameDriver::runUntil(const std::function<bool()>& done, int cap) {
  for (int i = 0; i < cap; ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

// The episode is started from within a frame of the menu. The assertions here leave only this
// function, so a caller runs on after a failure.
void FrameDriver::startGame(int episode) {
  MenuScreen* screen = screenFor(currentScreen);
  ASSERT_NE(screen, nullptr) << "no menu screen to start from";
  pendingEpisode = episode;
  screen->setOnFrame(startPendingEpisode);
  ASSERT_TRUE(runUntil([] { return menuActive == 0; }, 5)) << "the game did not start";
}

void FrameDriver::pointAt(int x, int y) {
  // The mouse reports movement and not position, so the distance from the cursor is sent: from 100
  // to 300 is a move of 200.
  moveMouse(x - cursorWidget.x, y - cursorWidget.y);
  step();
}

// Press and release each get a frame of their own, so the game sees both states.
void FrameDriver::click() {
  setMouseButton(0, true);
  step();
  setMouseButton(0, false);
  step();
}

void FrameDriver::pressKey(int key, int frames) {
  holdKey(key);
  step(frames);
  // The game notices the release only in the next step, which the caller has to make.
  releaseKey(key);
}

void FrameDriver::typeText(const std::string& text) {
  // An edit box takes a key again 0.15 s after the last one.
  const int framesBetweenKeys = static_cast<int>(0.15f / FRAME) + 1;
  for (char c : text) {
    const bool capital = std::isupper(static_cast<unsigned char>(c));
    int key = 0;
    if (std::isalpha(static_cast<unsigned char>(c)))
      key = std::toupper(static_cast<unsigned char>(c));
    else if (std::isdigit(static_cast<unsigned char>(c)) || c == ' ')
      key = c;
    // Only letters, digits and spaces have a key here; other characters fail the test.
    ASSERT_NE(key, 0) << "no key types '" << c << "'";
    if (capital) holdKey(KEY_SHIFT);
    pressKey(key);
    releaseKey(KEY_SHIFT);
    step(framesBetweenKeys);
  }
}

// Can be called again, or without a window, to no effect.
void FrameDriver::close() {
  if (closed_ || !application.window) return;
  platform.windows.sendMessage(application.window, MSG_CLOSE, 0, 0);
  pumpMessages();
  closed_ = true;
}

// Finds the first text that matches as a whole; null when none does.
const HudText* FrameDriver::text(const std::string& content) const {
  for (const HudText& t : texts())
    if (content == t.text) return &t;
  return nullptr;
}

// Adds the enemy to the world's list, which then owns it. It gets no flight path, so it stays at
// the given position.
Enemy* FrameDriver::parkEnemy(const Vec3& position, const std::string& mesh) {
  auto* enemy = new Enemy();
  enemies.push_back(enemy);
  enemy->activate();
  enemy->loadModel(mesh);
  enemy->frame.position = position;
  return enemy;
}

}  // namespace game_test

namespace game_test {

void GameTest::SetUp() {
  // The pad is connected before the boot, so it is already there when the application starts.
  stick = &driver.platform.input.addJoystick("pad");
  ASSERT_TRUE(driver.boot());
  driver.startGame(1);
  driver.step();
  // Lets a test's first click count at once.
  clickCooldown = 0;
}

}  // namespace game_test
