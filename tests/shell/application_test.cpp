/*
 * Runs the application shell on fake platform services and checks what it asks of them. Tests
 * queue device failures, post window messages and move a fake clock, then compare the logged order
 * of calls, the message boxes and the counts of live objects. Application hooks are logged too; a
 * test can make one fail through the results map, or act in the middle of a frame through a
 * callback such as onUpdate. Tests of a running shell call create() first, and some clear the log
 * afterwards to leave out the start-up calls.
 */
#include "shell/application.h"

#include <gtest/gtest.h>

#include "tests/shell/test_application.h"

namespace {

using namespace platform;
using Strings = std::vector<std::string>;

TEST_F(ShellTest, StartUpCreatesWindowedThenRestoreSwitchesToFullScreen) {
  restoreGoesFullScreen();
  ASSERT_EQ(app->create(), 0);

  // The device starts windowed at 400x300. The first restore hook then asks for full screen, so
  // the second invalidate, the reset and the second restore all run inside create().
  EXPECT_EQ(hooksAndDevice(), (Strings{
                                  "hook.initOnce",
                                  "graphics.createDevice adapter=0 type=1 flags=0x50 400x300 windowed=1",
                                  "hook.create",
                                  "hook.restore",
                                  "hook.invalidate",
                                  "device.reset 800x600 windowed=0",
                                  "hook.restore",
                              }));
  auto* window = platform.windows.window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title, "Kelvane");
  // The shell's stored style stays the windowed one while the window itself wears the full-screen
  // style; the way back to windowed relies on that.
  EXPECT_EQ(app->windowStyle, WINDOWED_STYLE);
  EXPECT_EQ(app->clientRect.width(), 400);
  EXPECT_EQ(app->clientRect.height(), 300);
  EXPECT_EQ(window->style, FULLSCREEN_STYLE);
  // The 16-bit mode of the options' size, with its depth format.
  EXPECT_EQ(app->presentParams.backBufferFormat, FORMAT_R5G6B5);
  EXPECT_EQ(app->presentParams.autoDepthStencilFormat, FORMAT_D16);
  EXPECT_EQ(app->backBufferDesc.width, 800u);
  EXPECT_EQ(app->windowed, 0);
  EXPECT_EQ(app->ready, 1);
  EXPECT_EQ(app->active, 1);
  EXPECT_TRUE(platform.system.messageBoxes.empty());

  // The timer started once, at the end of create: time counts from there.
  platform.system.advance(2.0);
  // Creation adds nothing to the application time: 2 seconds advanced read as exactly 2.0.
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_APP_TIME), 2.0);
}

// One state of the device and clock with the outcome expected of a single frame. The hooks must
// match exactly and in order.
struct FrameCase {
  const char* name;
  Result cooperativeLevel;
  double elapsed;
  Strings hooks;
  bool presents;
  Result result;
};

// The device's state is looked at before the clock: a needed reset or an error is dealt with even
// when no time has passed. A lost device gives 0, not an error, so the message loop goes on until
// the device can be reset.
TEST_F(ShellTest, RunFrameFollowsTheCooperativeLevelAndElapsedTime) {
  const FrameCase cases[] = {
      {"ok, time passed", RESULT_OK, 0.02, {"hook.update", "hook.render"}, true, 0},
      {"ok, no time passed", RESULT_OK, 0, {}, false, 0},
      {"lost", RESULT_DEVICE_LOST, 0.02, {}, false, 0},
      {"lost, no time", RESULT_DEVICE_LOST, 0, {}, false, 0},
      {"needs reset", RESULT_DEVICE_NOT_RESET, 0.02, {"hook.invalidate", "hook.restore"}, false, 0},
      {"needs reset, no time", RESULT_DEVICE_NOT_RESET, 0, {"hook.invalidate", "hook.restore"}, false, 0},
      {"other error", RESULT_INVALID_DEVICE, 0.02, {}, false, RESULT_INVALID_DEVICE},
      {"other error, no time", RESULT_INVALID_DEVICE, 0, {}, false, RESULT_INVALID_DEVICE},
  };
  ASSERT_EQ(app->create(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* device = platform.graphics.device;
    device->cooperativeLevel = c.cooperativeLevel;
    platform.system.advance(c.elapsed);
    platform.log.clear();
    // The cases share one device whose counters keep growing, so each case compares the
    // difference.
    const int presentsBefore = device->presents;
    const int resetsBefore = device->resets;
    EXPECT_EQ(app->runFrame(), c.result);
    Strings hooks = platform.log.matching("hook.");
    EXPECT_EQ(hooks, c.hooks);
    EXPECT_EQ(device->presents - presentsBefore, c.presents ? 1 : 0);
    EXPECT_EQ(device->resets - resetsBefore, c.cooperativeLevel == RESULT_DEVICE_NOT_RESET ? 1 : 0);
    if (c.cooperativeLevel == RESULT_OK && c.elapsed > 0) {
      EXPECT_FLOAT_EQ(app->elapsed, float(c.elapsed));
    }
    // Puts the device back in order so that one case's state does not leak into the next.
    device->cooperativeLevel = RESULT_OK;
    controlTimer(TIMER_ELAPSED);  // the next case measures from here
  }
}

TEST_F(ShellTest, FailedResetAfterLossEndsTheFrameWithItsError) {
  ASSERT_EQ(app->create(), 0);
  platform.graphics.device->cooperativeLevel = RESULT_DEVICE_NOT_RESET;
  platform.graphics.device->resetResults.push_back(RESULT_OUT_OF_VIDEO_MEMORY);
  EXPECT_EQ(app->runFrame(), RESULT_OUT_OF_VIDEO_MEMORY);
  // After the failed reset the device still asks for one, so another frame would try again.
  EXPECT_EQ(platform.graphics.device->testCooperativeLevel(), RESULT_DEVICE_NOT_RESET);
}

TEST_F(ShellTest, MessageLoopRunsFramesAndAFrameErrorClosesTheWindowWithoutABox) {
  ASSERT_EQ(app->create(), 0);
  int frames = 0;
  // Time has to move inside the update, or the next frame would see none passed and be skipped.
  // The third update makes the render hook fail, so the loop ends after exactly three frames.
  app->onUpdate = [&](HookedApplication& a) {
    platform.system.advance(0.01);
    if (++frames == 3) a.results["render"] = RESULT_FAIL;
  };
  platform.system.advance(0.01);
  platform.log.clear();
  // The frame's error does not become the exit code: the loop ends through the posted quit, which
  // carries 0.
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(platform.system.messageBoxes.empty());
  // The last seven entries show the order of release: the hooks let go of their resources first,
  // then the device, the graphics system and finally the window. The hooks need a living device to
  // release what they made on it.
  const Strings tail(platform.log.entries().end() - 7, platform.log.entries().end());
  EXPECT_EQ(tail, (Strings{"hook.invalidate", "hook.destroy", "device.destroyed", "graphics.systemDestroyed",
                           "hook.shutdown", "window.destroy", "window.postQuit 0"}));
  EXPECT_EQ(platform.graphics.live().devices, 0);
  EXPECT_EQ(platform.graphics.live().graphicsSystems, 0);
  EXPECT_EQ(app->device, nullptr);
  EXPECT_EQ(app->direct3D, nullptr);
}

TEST_F(ShellTest, MinimisedWindowWaitsAndTheFirstFrameAfterCoversTheBreak) {
  ASSERT_EQ(app->create(), 0);
  platform.windows.post(MSG_SIZE, SIZE_MINIMIZED);
  // Runs when the loop blocks for a message. It lets 5 seconds pass and posts the restore; without
  // that nothing would wake the loop.
  platform.windows.whenWaiting = [&] {
    platform.system.advance(5.0);
    platform.windows.post(MSG_SIZE, SIZE_RESTORED);
  };
  float firstElapsed = -1;
  app->onUpdate = [&](HookedApplication& a) {
    firstElapsed = a.elapsed;
    // Closing from the first update ends run() after one frame.
    platform.windows.post(MSG_CLOSE);
  };
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(platform.windows.waits, 1);
  EXPECT_FALSE(platform.windows.waitedForever);
  // The clock is not stopped while minimised, so the first frame afterwards gets the whole 5
  // seconds as its elapsed time.
  EXPECT_FLOAT_EQ(firstElapsed, 5.0f);
}

// A frame is stretched to the display period by sleeping for what work and swap leave over. With 4
// ms of work in a period of 16.67 ms and an instant swap, the sleep is about 12.67 ms. Elapsed
// time is measured from one frame to the next, so a changed setting shows in it one frame later;
// that is why frames run in pairs below.
TEST_F(ShellTest, PresentsKeepToTheRefreshAndElapsedStaysTheMeasuredTime) {
  ASSERT_EQ(app->create(), 0);
  auto* device = platform.graphics.device;
  device->pacingClock = &platform.system;  // no refresh rate known: 60 Hz
  double work = 0.004;
  app->onUpdate = [&](HookedApplication&) { platform.system.advance(work); };
  auto& sleeps = platform.system.sleeps;
  const double period = 1.0 / 60;

  platform.system.advance(0.01);
  ASSERT_EQ(app->runFrame(), 0);
  EXPECT_TRUE(sleeps.empty());  // the first present has nothing to keep to
  ASSERT_EQ(app->runFrame(), 0);
  ASSERT_EQ(sleeps.size(), 1u);  // the swap returned at once
  EXPECT_NEAR(sleeps[0], period - work, 1e-9);
  ASSERT_EQ(app->runFrame(), 0);
  EXPECT_FLOAT_EQ(app->elapsed, float(period));  // the wait counts as frame time

  // Work and swap now fill the period exactly, 4 + 12.67 ms, leaving nothing to sleep. The count
  // stays at 2, the second sleep being that of the third frame.
  device->swapSeconds = period - work;  // a swap that waits for the display itself
  ASSERT_EQ(app->runFrame(), 0);
  ASSERT_EQ(app->runFrame(), 0);
  EXPECT_EQ(sleeps.size(), 2u);
  EXPECT_FLOAT_EQ(app->elapsed, float(period));

  device->swapSeconds = 0;
  // 30 ms is already past the period of 16.67 ms, so no sleep is added and the next frame measures
  // the full 30 ms.
  work = 0.03;  // a frame longer than the period is not held up further
  ASSERT_EQ(app->runFrame(), 0);
  ASSERT_EQ(app->runFrame(), 0);
  EXPECT_EQ(sleeps.size(), 2u);
  EXPECT_FLOAT_EQ(app->elapsed, 0.03f);
}

TEST_F(ShellTest, FailedHardwareDeviceWarnsAndFallsBackToTheReferenceDevice) {
  // One failure is queued for the hardware attempt; the second attempt, on the reference device,
  // succeeds. create() therefore returns 0 although a warning was shown.
  platform.graphics.createDeviceResults = {RESULT_OUT_OF_VIDEO_MEMORY};
  ASSERT_EQ(app->create(), 0);
  ASSERT_EQ(platform.system.messageBoxes.size(), 1u);
  const auto& box = platform.system.messageBoxes[0];
  EXPECT_EQ(box.caption, "Kelvane");
  EXPECT_EQ(box.icon, MESSAGE_BOX_WARNING);
  EXPECT_EQ(box.text,
            "Not enough video memory.\n\nSwitching to the reference rasterizer,\na software device that "
            "implements the entire\nDirect3D feature set, but runs very slowly.");
  ASSERT_NE(platform.graphics.device, nullptr);
  EXPECT_EQ(platform.graphics.device->deviceType, DEVICE_REF);
  EXPECT_EQ(platform.graphics.device->behaviorFlags, uint32_t{CREATE_SOFTWARE_VERTEXPROCESSING});
}

// The hardware device is created but the create hook fails on it, so hooks and device must be
// released before the second attempt. That attempt fails in device creation itself, and its error,
// not the hook's, is what create() returns.
TEST_F(ShellTest, FailedHookOnHardwareReleasesBeforeTheFallback) {
  app->results["create"] = RESULT_FAIL;
  platform.graphics.createDeviceResults = {RESULT_OK, RESULT_NOT_AVAILABLE};
  EXPECT_EQ(app->create(), RESULT_NOT_AVAILABLE);
  // Invalidate and destroy appear once: the second attempt got no device, so there was nothing
  // more for them to release. Shutdown still runs at the end.
  EXPECT_EQ(platform.log.matching("hook."),
            (Strings{"hook.initOnce", "hook.create", "hook.invalidate", "hook.destroy", "hook.shutdown"}));
  ASSERT_EQ(platform.system.messageBoxes.size(), 2u);
  // The first box warns of the switch to the reference device, the second reports that the program
  // must end.
  EXPECT_EQ(platform.system.messageBoxes[0].icon, MESSAGE_BOX_WARNING);
  EXPECT_EQ(platform.system.messageBoxes[1].icon, MESSAGE_BOX_ERROR);
  // Released once each, and nothing is left.
  EXPECT_EQ(platform.graphics.live().devices, 0);
  EXPECT_EQ(platform.graphics.live().graphicsSystems, 0);
  // A second entry here would mean the device was released twice.
  EXPECT_EQ(platform.log.matching("device.destroyed").size(), 1u);
}

TEST_F(ShellTest, FailedCreationShowsTheErrorBoxThenCleansUpAndQuits) {
  platform.graphics.createDeviceResults = {RESULT_NOT_AVAILABLE, RESULT_NOT_AVAILABLE};
  EXPECT_EQ(app->create(), RESULT_NOT_AVAILABLE);
  const Strings& log = platform.log.entries();
  // The graphics system is already gone when the box opens, while the window stays until the box
  // is closed. Then come the shutdown hook, the window's end and a quit with code 0.
  const Strings expected{"graphics.createDevice adapter=0 type=2 flags=0x20 400x300 windowed=1 failed",
                         "graphics.systemDestroyed", "system.messageBox Kelvane", "hook.shutdown",
                         "window.destroy", "window.postQuit 0"};
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(Strings(log.end() - expected.size(), log.end()), expected);
  EXPECT_EQ(platform.system.messageBoxes.back().text,
            "Generic application error. Enable\ndebug output for detailed information.\n\nThis sample will now exit.");
  EXPECT_EQ(app->direct3D, nullptr);
  EXPECT_EQ(platform.graphics.live().graphicsSystems, 0);
}

TEST_F(ShellTest, WithoutAReferenceDeviceTheHardwareFailureIsReportedOnce) {
  auto& types = platform.graphics.adapters[0].deviceTypes;
  // With no other device type to switch to, the first failure is final: one creation call and one
  // box, ending in the exit sentence rather than the one about switching.
  types.pop_back();  // only the hardware device
  platform.graphics.createDeviceResults = {RESULT_OUT_OF_MEMORY};
  EXPECT_EQ(app->create(), RESULT_OUT_OF_MEMORY);
  EXPECT_EQ(platform.graphics.createDeviceCalls.size(), 1u);
  ASSERT_EQ(platform.system.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.system.messageBoxes[0].text, "Not enough memory.\n\nThis sample will now exit.");
}

TEST_F(ShellTest, NoGraphicsSystemIsTheDirect3DError) {
  platform.graphics.systemUnavailable = true;
  EXPECT_EQ(app->create(), APP_ERR_NO_DIRECT3D);
  ASSERT_EQ(platform.system.messageBoxes.size(), 1u);
  // Graphics are checked before the window is made, so a failure there leaves no window to close.
  EXPECT_EQ(platform.windows.window(), nullptr);  // the window is never made

  // A bundle with no graphics at all reads the same.
  ShellTest::platform.log.clear();
  // Works on a copy of the service bundle; the shell sees the null graphics service once the copy
  // is installed.
  Services none = services();
  none.graphics = nullptr;
  installServices(none);
  EXPECT_EQ(app->create(), APP_ERR_NO_DIRECT3D);
}

// The pause count goes 1, 2, 1, 0, and the shell becomes ready again when it reaches 0. The three
// seconds are spent while the count is above 0, so the application time stands still.
TEST_F(ShellTest, NestedPausesNeedAsManyUnpausesAndAnExtraUnpauseChangesNothing) {
  ASSERT_EQ(app->create(), 0);
  app->setPaused(true);
  platform.system.advance(1);
  app->setPaused(true);
  platform.system.advance(1);
  app->setPaused(false);
  EXPECT_EQ(app->ready, 0);
  platform.system.advance(1);
  app->setPaused(false);
  EXPECT_EQ(app->ready, 1);
  EXPECT_EQ(pauseCount, 0);
  // Three seconds paused do not count as application time.
  platform.system.advance(0.5);
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_APP_TIME), 0.5);

  // The count stops at 0. If it went to -1, the next pause would bring it to 0 and fail to pause.
  // The clock runs on undisturbed, from 0.5 to 1.0.
  app->setPaused(false);
  EXPECT_EQ(pauseCount, 0);
  EXPECT_EQ(app->ready, 1);
  platform.system.advance(0.5);
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_APP_TIME), 1.0);
}

TEST_F(ShellTest, MenuLoopMessagesPause) {
  ASSERT_EQ(app->create(), 0);
  // Opening a window menu pauses through the same count as setPaused, so it can nest with other
  // pauses.
  app->handleMessage(app->window, MSG_ENTER_MENU_LOOP, 0, 0);
  EXPECT_EQ(pauseCount, 1);
  EXPECT_EQ(app->ready, 0);
  app->handleMessage(app->window, MSG_EXIT_MENU_LOOP, 0, 0);
  EXPECT_EQ(app->ready, 1);
}

TEST_F(ShellTest, ResizingTheWindowResetsTheDeviceToTheNewClientSize) {
  ASSERT_EQ(app->create(), 0);
  platform.log.clear();
  platform.windows.resizeClient(640, 480);
  Message m;
  while (platform.windows.peekMessage(&m, true)) platform.windows.dispatchMessage(m);
  // One resize must give one reset, in the current windowed mode, with resources released before
  // it and restored after it.
  EXPECT_EQ(hooksAndDevice(), (Strings{"hook.invalidate", "device.reset 640x480 windowed=1", "hook.restore"}));
  EXPECT_EQ(app->backBufferDesc.width, 640u);
  EXPECT_EQ(app->ready, 1);

  // A failed reset there is reported and ends the program.
  platform.graphics.device->resetResults.push_back(RESULT_FAIL);
  platform.windows.resizeClient(500, 400);
  while (platform.windows.peekMessage(&m, true)) platform.windows.dispatchMessage(m);
  ASSERT_EQ(platform.system.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.system.messageBoxes[0].text,
            "Could not reset the Direct3D device.\n\nThis sample will now exit.");
  // Unlike a failed switch to full screen, a failed reset after a resize shows the exit box and
  // closes the window.
  EXPECT_FALSE(platform.windows.isWindow(app->window));
}

// In full screen, moving, sizing, maximising, key menus and monitor power-off are answered with 1,
// which marks them as handled. Minimising gets 0 and goes on to the default handling.
TEST_F(ShellTest, FullScreenSwallowsSystemCommandsAndHitTests) {
  restoreGoesFullScreen();
  ASSERT_EQ(app->create(), 0);
  for (uint32_t command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE, SC_KEYMENU, SC_MONITORPOWER})
    EXPECT_EQ(app->handleMessage(app->window, MSG_SYS_COMMAND, command, 0), 1) << std::hex << command;
  EXPECT_EQ(app->handleMessage(app->window, MSG_SYS_COMMAND, SC_MINIMIZE, 0), 0);
  EXPECT_EQ(app->handleMessage(app->window, MSG_HIT_TEST, 0, 0), HIT_CLIENT);
  EXPECT_EQ(app->handleMessage(app->window, MSG_POWER_BROADCAST, POWER_QUERY_SUSPEND, 0), 1);
  // The pointer position comes packed in lParam, x in the low word and y in the high: 120 and 45
  // reach the device cursor.
  app->handleMessage(app->window, MSG_MOUSE_MOVE, 0, packLowHigh(120, 45));
  EXPECT_EQ(platform.graphics.device->cursorX, 120);
  EXPECT_EQ(platform.graphics.device->cursorY, 45);
  EXPECT_EQ(app->handleMessage(app->window, MSG_SET_CURSOR, 0, HIT_CLIENT), 1);
  EXPECT_FALSE(platform.windows.cursorVisible);
  MinMaxInfo limits;
  // lParam carries a pointer to the caller's structure, which the handler fills in place.
  app->handleMessage(app->window, MSG_GET_MIN_MAX_INFO, 0, reinterpret_cast<intptr_t>(&limits));
  EXPECT_EQ(limits.minTrackWidth, 100);
  EXPECT_EQ(limits.minTrackHeight, 100);
}

TEST_F(ShellTest, SwitchingBackToWindowedRestoresTheWindowRectangle) {
  restoreGoesFullScreen();
  ASSERT_EQ(app->create(), 0);
  const Rect before = app->windowRect;
  // Without this the restore hook, which runs again during the switch, would send the window
  // straight back to full screen.
  app->onRestore = nullptr;
  ASSERT_EQ(app->toggleFullscreen(), 0);
  EXPECT_EQ(app->windowed, 1);
  EXPECT_EQ(app->presentParams.backBufferWidth, 400u);
  EXPECT_EQ(app->presentParams.backBufferFormat, FORMAT_X8R8G8B8);
  const auto* window = platform.windows.window();
  EXPECT_EQ(window->style, WINDOWED_STYLE);
  // The stored rectangle survived full screen, so the window returns to its old place as well as
  // its old size.
  EXPECT_EQ(window->rect.left, before.left);
  EXPECT_EQ(window->rect.width(), 400);

  // A failed switch to full screen fails without closing anything, and says
  // so on standard error.
  platform.graphics.device->resetResults.push_back(RESULT_FAIL);
  ::testing::internal::CaptureStderr();
  // The failure comes back as the return value and as a line with the code in hexadecimal; no exit
  // follows, so the window must still be there.
  EXPECT_EQ(app->toggleFullscreen(), RESULT_FAIL);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Kelvane: could not reset the graphics device (0x80004005)\n");
  EXPECT_TRUE(platform.windows.isWindow(app->window));
}

// A result code and the message's main part, without the closing sentence that depends on the kind
// of error.
struct ErrorCase {
  Result code;
  const char* text;
};

TEST_F(ShellTest, ShowErrorTextsAndKinds) {
  const ErrorCase cases[] = {
      {APP_ERR_NO_DIRECT3D,
       "Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is correctly "
       "installed on your\nsystem.  Also make sure that this program\nwas compiled with header files that "
       "match\nthe installed DirectX DLLs."},
      {APP_ERR_NO_COMPATIBLE_DEVICES, "Could not find any compatible Direct3D\ndevices."},
      {APP_ERR_NO_WINDOWABLE_DEVICES,
       "This game cannot run with\nthe current display settings.\nPlease change your desktop settings to "
       "a\n16- or 32-bit display mode and re-run this\nsample."},
      {APP_ERR_NO_HARDWARE_DEVICE, "No hardware-accelerated Direct3D devices\nwere found."},
      {APP_ERR_HAL_NOT_COMPATIBLE,
       "This game requires functionality that is\nnot available on your Direct3D hardware\naccelerator."},
      {APP_ERR_NO_WINDOWED_HAL, "Your Direct3D hardware accelerator cannot\nrender into a window.\n"},
      {APP_ERR_NO_DESKTOP_HAL,
       "Your Direct3D hardware accelerator cannot\nrender into a window with the current\ndesktop display "
       "settings.\nPress F2 while the app is running to see a\nlist of available devices and modes."},
      {APP_ERR_NO_HAL_THIS_MODE,
       "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator "
       "with the current desktop display\nsettings.\nPress F2 while the app is running to see a\nlist of "
       "available devices and modes."},
      {APP_ERR_NONZERO_REFCOUNT,
       "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up)."},
      {APP_ERR_RESIZE_FAILED, "Could not reset the Direct3D device."},
      {RESULT_OUT_OF_MEMORY, "Not enough memory."},
      {RESULT_OUT_OF_VIDEO_MEMORY, "Not enough video memory."},
      {static_cast<Result>(0x82000002), "Generic application error. Enable\ndebug output for detailed information."},
      {RESULT_FAIL, "Generic application error. Enable\ndebug output for detailed information."},
  };
  const std::string exitSentence = "\n\nThis sample will now exit.";
  const std::string referenceSentence =
      "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\nDirect3D "
      "feature set, but runs very slowly.";
  // Every code is shown in both kinds. The kind chooses the closing sentence and the icon, the
  // code the main text; codes without a text of their own share the generic one. create() has not
  // run, so there is no window to close or to own the box.
  for (const auto& c : cases) {
    platform.system.messageBoxes.clear();
    // showError returns the code it was given, so a caller can report and return in one statement.
    EXPECT_EQ(app->showError(c.code, ERROR_SWITCHED_TO_REFERENCE), c.code);
    EXPECT_EQ(app->showError(c.code, ERROR_APP_MUST_EXIT), c.code);
    ASSERT_EQ(platform.system.messageBoxes.size(), 2u);
    EXPECT_EQ(platform.system.messageBoxes[0].text, c.text + referenceSentence);
    EXPECT_EQ(platform.system.messageBoxes[0].icon, MESSAGE_BOX_WARNING);
    EXPECT_EQ(platform.system.messageBoxes[1].text, c.text + exitSentence);
    EXPECT_EQ(platform.system.messageBoxes[1].icon, MESSAGE_BOX_ERROR);
    EXPECT_EQ(platform.system.messageBoxes[1].caption, "Kelvane");
    EXPECT_EQ(platform.system.messageBoxes[1].owner, nullptr);
  }
}

TEST_F(ShellTest, ErrorBoxOfKindOneClosesAnOpenWindow) {
  ASSERT_EQ(app->create(), 0);
  // With a window open, this kind of error also tears everything down: the device is released, the
  // window destroyed and a quit with code 0 left in the queue to end the message loop.
  app->showError(RESULT_FAIL, ERROR_APP_MUST_EXIT);
  EXPECT_FALSE(platform.windows.isWindow(app->window));
  EXPECT_EQ(app->device, nullptr);
  EXPECT_EQ(platform.graphics.live().devices, 0);
  Message m;
  ASSERT_TRUE(platform.windows.peekMessage(&m, true));
  EXPECT_EQ(m.message, MSG_QUIT);
  EXPECT_EQ(m.wParam, 0u);
}

}  // namespace
