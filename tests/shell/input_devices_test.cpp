/*
 * Checks mouse and joystick reading against a headless input system in which a test moves the
 * pointer, sets buttons and takes the focus away. Devices are made by createMouse and
 * createJoystick, kept in global pointers and given back by releaseInputDevices, so they outlast a
 * test unless released. A joystick is acquired by reading it: the acquiring read returns zeros and
 * real values come from the next one.
 */
#include "shell/input_devices.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "shell/application.h"
#include "tests/shell/test_application.h"

namespace {

class InputDevicesTest : public ::testing::Test {
 protected:
  InputDevicesTest() { application.window = &window; }
  // Runs before the members are destroyed, so the devices are given back while the platform and
  // window they were made with still exist. Clearing activeApplication keeps it from pointing at
  // the destroyed application.
  ~InputDevicesTest() override {
    releaseInputDevices();
    activeApplication = nullptr;
  }

  void createBoth() {
    ASSERT_EQ(createMouse(), platform::RESULT_OK);
    joystickReady = createJoystick();
  }

  platform::headless::HeadlessPlatform platform;
  platform::headless::HeadlessInput& input = platform.input;
  platform::Window window;
  Application application;
};

TEST_F(InputDevicesTest, FirstJoystickThatOpensWins) {
  struct Case {
    bool firstOpens, secondOpens;
    const char* chosen;  // null: none
  };
  for (Case c : {Case{true, true, "first"}, Case{false, true, "second"}, Case{false, false, nullptr}}) {
    // A platform per case gives a log holding only this case's joysticks. The devices are released
    // at the end of the pass, before it goes out of scope.
    platform::headless::HeadlessPlatform fresh;
    fresh.input.addJoystick("first", c.firstOpens);
    fresh.input.addJoystick("second", c.secondOpens);
    ASSERT_EQ(createMouse(), platform::RESULT_OK);
    bool ready = createJoystick();
    EXPECT_EQ(ready, c.chosen != nullptr);
    auto created = fresh.log.matching("input: create joystick");
    if (c.chosen) {
      ASSERT_FALSE(created.empty());
      EXPECT_EQ(created.back(), std::string("input: create joystick ") + c.chosen);
    } else {
      EXPECT_EQ(joystickDevice, nullptr);
    }
    releaseInputDevices();
  }
}

TEST_F(InputDevicesTest, JoystickReadsZeroUntilAcquiredThenScalesAxes) {
  auto& stick = input.addJoystick("pad");
  stick.axes[0] = 32767;
  stick.axes[1] = -32768;
  stick.buttons[1] = true;
  createBoth();
  ASSERT_TRUE(joystickReady);

  platform::JoystickState state;
  // A stray value, so the 0 below shows that the acquiring read clears the state rather than
  // leaving it.
  state.x = 55;
  EXPECT_EQ(readJoystick(&state), platform::RESULT_OK);
  EXPECT_EQ(state.x, 0);  // the first read only acquires
  EXPECT_EQ(state.buttons[1], 0);

  EXPECT_EQ(readJoystick(&state), platform::RESULT_OK);
  EXPECT_EQ(state.x, 1000);
  EXPECT_EQ(state.y, -1000);
  EXPECT_EQ(state.buttons[0], 0);
  EXPECT_EQ(state.buttons[1], platform::BUTTON_DOWN);

  stick.axes[0] = 0;
  readJoystick(&state);
  EXPECT_EQ(state.x, 0);
}

// Motion adds up between reads: 3 + 4 gives 7 and -2 + 1 gives -1, while one wheel step back gives
// -120. Buttons are current state, so the second read has no motion but still shows the right
// button down.
TEST_F(InputDevicesTest, MouseSumsMotionBetweenReadsInTheGamesButtonOrder) {
  createBoth();
  input.moveMouse(3, -2);
  input.moveMouse(4, 1);
  input.turnWheel(-1);
  input.setMouseButton(1, true);  // right
  platform::MouseState state;
  readMouse(&state);
  EXPECT_EQ(state.x, 7);
  EXPECT_EQ(state.y, -1);
  EXPECT_EQ(state.z, -120);
  EXPECT_EQ(state.buttons[0], 0);
  EXPECT_EQ(state.buttons[1], platform::BUTTON_DOWN);
  EXPECT_TRUE(input.mouseCaptured());

  readMouse(&state);
  EXPECT_EQ(state.x, 0);  // motion is since the previous read
  EXPECT_EQ(state.buttons[1], platform::BUTTON_DOWN);
}

TEST_F(InputDevicesTest, BackgroundReadsAreEmptyAndFreeThePointer) {
  auto& stick = input.addJoystick("pad");
  stick.axes[0] = 32767;
  stick.buttons[0] = true;
  createBoth();
  platform::JoystickState joy;
  readJoystick(&joy);
  readJoystick(&joy);
  ASSERT_EQ(joy.x, 1000);

  // The motion and the press both happen without focus. On return the motion is gone, but the
  // button is still held and so reads as down.
  input.focused = false;
  input.moveMouse(10, 10);
  input.setMouseButton(0, true);
  platform::MouseState mouse;
  readMouse(&mouse);
  readJoystick(&joy);
  EXPECT_EQ(mouse.x, 0);
  EXPECT_EQ(mouse.buttons[0], 0);
  EXPECT_FALSE(input.mouseCaptured());
  EXPECT_EQ(joy.x, 0);
  EXPECT_EQ(joy.buttons[0], 0);

  // Back in front, both work again; what moved meanwhile is dropped.
  input.focused = true;
  readMouse(&mouse);
  EXPECT_EQ(mouse.x, 0);
  EXPECT_EQ(mouse.buttons[0], platform::BUTTON_DOWN);
  readJoystick(&joy);  // re-acquires
  readJoystick(&joy);
  EXPECT_EQ(joy.x, 1000);
}

// The real window system reports the window's focus only once its events are
// pumped, after the restores at start-up have made the mouse.
class StartUpMouseTest : public ShellTest, public ::testing::WithParamInterface<bool> {
 protected:
  ~StartUpMouseTest() override { releaseInputDevices(); }
};

TEST_P(StartUpMouseTest, MouseMadeByTheRestoreWorksFromTheFirstFrameAfterTheFocusArrives) {
  const bool behindAnotherWindow = GetParam();
  platform.startUnfocused(behindAnotherWindow);
  // A failing value, so the test also fails if the restore never runs.
  platform::Result created = -1;
  app->onRestore = [&](HookedApplication&) { created = createMouse(); };
  ASSERT_EQ(app->create(), 0);
  EXPECT_EQ(created, platform::RESULT_OK);

  std::vector<platform::MouseState> reads;
  // The mouse moves after the read, so a frame can only see what the one before it moved: the
  // third read gets 5, -3. That third frame also posts the close message that ends run().
  app->onUpdate = [&](HookedApplication&) {
    platform::MouseState state;
    readMouse(&state);
    reads.push_back(state);
    platform.system.advance(0.01);
    platform.input.moveMouse(5, -3);
    if (reads.size() == 3) platform.windows.post(platform::MSG_CLOSE);
  };
  platform.input.setMouseButton(0, true);
  platform.system.advance(0.01);
  ASSERT_EQ(app->runFrame(), 0);  // before the focus
  platform.focusArrives();
  EXPECT_EQ(app->run(), 0);

  // reads[0] is the frame before the focus and reads[1] the first one after it; the button, held
  // since before the focus, must show there at once.
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[0].buttons[0], 0);
  EXPECT_EQ(reads[1].buttons[0], platform::BUTTON_DOWN);
  EXPECT_EQ(reads[2].buttons[0], platform::BUTTON_DOWN);
  EXPECT_EQ(reads[2].x, 5);
  EXPECT_EQ(reads[2].y, -3);
  EXPECT_TRUE(platform.input.mouseCaptured());
}

INSTANTIATE_TEST_SUITE_P(FreshWindowOrBehindAnother, StartUpMouseTest, ::testing::Bool());

TEST_F(InputDevicesTest, UnpluggedJoystickStillReturnsZeroedAndIsDroppedByTheNextRestore) {
  auto& stick = input.addJoystick("pad");
  stick.axes[0] = 32767;
  createBoth();
  platform::JoystickState state;
  readJoystick(&state);
  stick.attached = false;  // every acquire now reports the device lost
  // A lost device is no error to the caller: three frames in a row give RESULT_OK with zeros.
  // Making the devices again is what drops it.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(readJoystick(&state), platform::RESULT_OK);
    EXPECT_EQ(state.x, 0);
  }
  createBoth();
  EXPECT_FALSE(joystickReady);
  EXPECT_EQ(joystickDevice, nullptr);
}

TEST_F(InputDevicesTest, WithoutMouseTheStateIsLeftAlone) {
  platform::MouseState state;
  state.x = 9;
  readMouse(&state);
  EXPECT_EQ(state.x, 9);
  input.failCreate = true;
  EXPECT_TRUE(platform::failed(createMouse()));
  EXPECT_FALSE(createJoystick());
}

}  // namespace

namespace {

// Uses no fixture, because the platform has to end with the inner block while the global pointers
// still hold its devices.
TEST(InputDevicesAtExit, MayBeGivenBackAfterThePlatformHasGone) {
  {
    platform::headless::HeadlessPlatform platform;
    platform::Window window;
    Application application;
    application.window = &window;
    platform.input.addJoystick("pad");
    ASSERT_EQ(createMouse(), platform::RESULT_OK);
    ASSERT_TRUE(createJoystick());
    activeApplication = nullptr;
  }
  // The game still holds its devices when the platform ends before it.
  ASSERT_NE(mouseDevice, nullptr);
  ASSERT_NE(joystickDevice, nullptr);
  releaseInputDevices();
  EXPECT_EQ(mouseDevice, nullptr);
  EXPECT_EQ(joystickDevice, nullptr);
  EXPECT_EQ(directInput, nullptr);
  // With no platform left a new mouse is refused, not made.
  EXPECT_TRUE(platform::failed(createMouse()));
  EXPECT_EQ(mouseDevice, nullptr);
}

}  // namespace
