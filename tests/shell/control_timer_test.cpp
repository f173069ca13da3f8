/*
 * Drives the control timer from a clock that the test advances by hand: application time adds up
 * over running spans, and elapsed time is the running time since it was last read.
 */
#include "shell/control_timer.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace {

TEST(ControlTimer, StartsStoppedAtZeroAndCountsOnlyRunningTime) {
  platform::headless::HeadlessPlatform platform;
  resetControlTimer();
  platform.system.now = 1000;  // an absolute clock far from 0
  EXPECT_EQ(controlTimer(TIMER_APP_TIME), 0);
  controlTimer(TIMER_START);
  platform.system.advance(2);
  // A second start while running changes nothing.
  controlTimer(TIMER_START);
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_APP_TIME), 2);
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_ELAPSED), 2);
  controlTimer(TIMER_STOP);
  platform.system.advance(5);
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_APP_TIME), 2);
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_ELAPSED), 0);
  controlTimer(TIMER_START);
  platform.system.advance(0.25);
  // The 2 seconds before the stop plus 0.25 after the restart; the 5 stopped seconds count
  // nowhere.
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_APP_TIME), 2.25);
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_ELAPSED), 0.25);
  EXPECT_DOUBLE_EQ(controlTimer(TIMER_ELAPSED), 0);
  EXPECT_EQ(controlTimer(99), -1);
}

}  // namespace
