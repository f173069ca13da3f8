/*
 * Drives runProgram from start to exit code on the fixture's hooked application over the headless
 * platform. The tests cover a missing display, a normal run that the user closes, and a refused
 * graphics device. Each sets up the platform's behaviour first, captures standard output around
 * the call, then compares the output, exit code and recorded message boxes or window state.
 */
#include "shell/entry_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/test_application.h"

namespace {

using namespace platform;

// Compared with the whole captured output, so the newline counts and any other printed text fails
// the test.
const char* const RUNNING_LINE = "Kelvane is running; Exit on its main menu leaves it.\n";

TEST_F(ShellTest, WithoutADisplayTheProgramSaysSoAndEndsBeforeAnythingStarts) {
  platform.windows.noDisplay = true;
  testing::internal::CaptureStdout();
  const int code = runProgram(*app);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // A missing display gives a non-zero code, unlike the refused device in the last test, which
  // ends with 0.
  EXPECT_NE(code, 0);
  ASSERT_EQ(platform.system.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.system.messageBoxes[0].text,
            "Kelvane needs a graphical display (X11 or Wayland); none was found.\n\nThis sample will now exit.");
  EXPECT_EQ(platform.system.messageBoxes[0].caption, "Kelvane");
  // No graphics, no window, and no one-time set-up, which opens the sound.
  EXPECT_EQ(platform.log.entries(), (std::vector<std::string>{"system.messageBox Kelvane"}));
}

TEST_F(ShellTest, TheRunningLineComesOnceTheWindowShowsAndTheLoopGivesTheExitCode) {
  // The user closes the window as soon as it is there.
  app->onRestore = [this](HookedApplication&) { platform.windows.post(MSG_CLOSE); };
  testing::internal::CaptureStdout();
  const int code = runProgram(*app);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), RUNNING_LINE);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(platform.windows.cursorVisible);
  EXPECT_TRUE(platform.windows.window()->destroyed);
}

TEST_F(ShellTest, AnyOtherFailedStartEndsWithZeroAfterItsBox) {
  platform.graphics.createDeviceResults = {RESULT_NOT_AVAILABLE, RESULT_NOT_AVAILABLE};
  testing::internal::CaptureStdout();
  const int code = runProgram(*app);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(code, 0);
  ASSERT_FALSE(platform.system.messageBoxes.empty());
  // Only the last box is checked, so the test allows others before it.
  EXPECT_EQ(platform.system.messageBoxes.back().icon, MESSAGE_BOX_ERROR);
}

}  // namespace
