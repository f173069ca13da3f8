/*
 * Drives the frame pacer with a scripted clock and checks how long it sleeps after a swap. Each
 * case makes a first present as the reference, then passes the frame's work and swap time.
 */
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_system.h"

namespace {

using platform::FramePacer;

TEST(FramePacer, WaitsOutTheRestOfThePeriodOnlyWhenTheSwapReturnedEarly) {
  struct Case {
    const char* name;
    int refreshHz;
    double frameWork, swap;  // seconds after the previous present
    double wait;
  };
  // A long swap counts as having waited for the display. A swap of 0.8 periods gets no sleep
  // although 0.2 remain, while one of 7 ms, about 0.42 periods, is still topped up.
  const Case cases[] = {
      {"swap at once", 60, 0.004, 0.0, 1.0 / 60 - 0.004},
      {"short swap", 60, 0.004, 0.002, 1.0 / 60 - 0.006},
      {"swap waited for the display", 60, 0.004, 1.0 / 60 - 0.004, 0},
      {"swap waited, the previous present late", 60, 0.0, 0.8 / 60, 0},
      {"slow swap far from the refresh", 60, 0.001, 0.007, 1.0 / 60 - 0.008},
      {"frame longer than the period", 60, 0.03, 0.0, 0},
      {"display at 75 Hz", 75, 0.004, 0.0, 1.0 / 75 - 0.004},
      {"no refresh known: 60 Hz", 0, 0.004, 0.0, 1.0 / 60 - 0.004},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::headless::CallLog log;
    platform::headless::HeadlessSystem clock(log);
    clock.now = 100;
    FramePacer pacer;
    pacer.setRefreshRate(c.refreshHz);
    pacer.afterSwap(clock, clock.now);
    EXPECT_TRUE(clock.sleeps.empty());  // the first present has nothing to keep to
    clock.advance(c.frameWork);
    const double swapStart = clock.now;
    clock.advance(c.swap);
    pacer.afterSwap(clock, swapStart);
    if (c.wait == 0) {
      EXPECT_TRUE(clock.sleeps.empty());
    } else {
      ASSERT_EQ(clock.sleeps.size(), 1u);
      EXPECT_NEAR(clock.sleeps[0], c.wait, 1e-9);
      // The sleep ends exactly one period after the first present.
      EXPECT_NEAR(clock.now, 100 + pacer.period(), 1e-9);
    }
  }
}

}  // namespace
