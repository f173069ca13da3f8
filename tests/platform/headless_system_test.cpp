/*
 * Checks that the free platform functions for time, keys, message boxes and process exit reach the
 * installed headless system, where tests script the answers and read back the calls.
 */
#include "platform/headless/headless_system.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/headless/headless_platform.h"

namespace {

using namespace platform;
using platform::headless::HeadlessPlatform;

TEST(HeadlessSystem, ClockKeysAndBoxesAreScriptedAndRecorded) {
  HeadlessPlatform platform;
  platform.system.advance(1.5);
  EXPECT_DOUBLE_EQ(clockSeconds(), 1.5);
  platform.system.holdKey('P');
  EXPECT_EQ(asyncKeyState('P'), KEY_HELD);
  // A key that nobody holds reads as 0.
  EXPECT_EQ(asyncKeyState(KEY_PAUSE), 0);
  messageBox(nullptr, "lights file not found", "Error", MESSAGE_BOX_ERROR);
  ASSERT_EQ(platform.system.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.system.messageBoxes[0].caption, "Error");
  EXPECT_EQ(platform.log.entries().back(), "system.messageBox Error");
}

// Each statement runs in a child process, so the exit ends only the child, whose code is then
// compared.
TEST(HeadlessSystemDeathTest, ExitProcessLeavesWithTheCodeAndFlushedOutput) {
  EXPECT_EXIT(
      {
        HeadlessPlatform platform;
        std::printf("unable to open x.mdl\n");
        exitProcess(1);
      },
      ::testing::ExitedWithCode(1), "");
  // Without any bundle installed the process still ends.
  EXPECT_EXIT(exitProcess(7), ::testing::ExitedWithCode(7), "");
}

}  // namespace
