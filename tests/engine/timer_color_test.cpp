/*
 * Checks the countdown timer and the colour type. Each timer case sets a timer, then feeds it a
 * list of ticks and compares the time left and the repeats left after each one, so a step depends
 * on all the steps before it in its case.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/color.h"
#include "engine/timer.h"

namespace {

struct TickStep {
  float dt;
  float remaining;
  int repeats;
};

struct TimerCase {
  const char* name;
  float seconds;
  float count;
  // Differs from count where a fraction was cut off.
  int repeatsAfterSet;
  std::vector<TickStep> steps;
};

TEST(Timer, Sequences) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Counts of 9999 and 10000 stay the same through reloads, while a count of 2 drops by one at
  // each.
  const std::vector<TimerCase> cases = {
      {"one-shot", 1, 0, 0, {{0.4f, 0.6f, 0}, {0.6f, 0, 0}, {0.1f, 0, 0}, {0.1f, 0, 0}}},
      {"one-shot overshoot stops at 0", 1, 0, 0, {{0.7f, 0.3f, 0}, {0.7f, 0, 0}}},
      {"two repeats run three periods",
       0.5f, 2, 2,
       {{0.5f, 0.5f, 1}, {0.25f, 0.25f, 1}, {0.3f, 0.5f, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}}},
      {"endless with dt above the period reloads every tick",
       0.04f, 9999, 9999,
       {{0.05f, 0.04f, 9999}, {0.05f, 0.04f, 9999}, {0.05f, 0.04f, 9999}}},
      {"count 2.9 truncates to 2", 1, 2.9f, 2, {{1, 1, 1}}},
      {"a NaN dt expires it", 1, 0, 0, {{nan, 0, 0}}},
      {"a NaN dt reloads an endless timer", 0.3f, 10000, 10000, {{nan, 0.3f, 10000}}},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Timer timer;
    timer.set(c.seconds, c.count);
    EXPECT_EQ(timer.remaining, c.seconds);
    EXPECT_EQ(timer.period, c.seconds);
    EXPECT_EQ(timer.repeats, c.repeatsAfterSet);
    int step = 0;
    for (const TickStep& s : c.steps) {
      SCOPED_TRACE(step++);
      timer.tick(s.dt);
      EXPECT_FLOAT_EQ(timer.remaining, s.remaining);
      EXPECT_EQ(timer.repeats, s.repeats);
    }
  }
}

TEST(Timer, ReloadStoresThePeriodExactly) {
  // Owners compare remaining == period with ==; the reload must not carry the overshoot.
  Timer timer;
  timer.set(0.1f, 9999);
  // Three ticks use 0.0999 of the 0.1 period and leave about 0.0001; the fourth passes zero and
  // must give 0.1 again, not 0.1 less the excess.
  for (int i = 0; i < 50; ++i) {
    timer.tick(0.0333f);
    if (timer.remaining != timer.period) {
      EXPECT_GT(timer.remaining, 0);
    }
  }
  timer.tick(1);
  EXPECT_EQ(timer.remaining, timer.period);
}

TEST(Color, SetClearAndClampedAdd) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Color c;
  c.set(300, -5, 1, 2);  // set does not clamp
  EXPECT_EQ(c.r, 300);
  EXPECT_EQ(c.g, -5);
  c.clear();
  EXPECT_EQ(c.r + c.g + c.b + c.a, 0);

  c.add(300, -5, 0, 0);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 0);

  c.set(100, 100, 100, 100);
  // 100 + 155 lands exactly on the upper limit of 255.
  c.add(nan, 50.5f, -100, 155);
  EXPECT_EQ(c.r, 0);  // not a number becomes 0
  EXPECT_EQ(c.g, 150.5f);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 255);
}

}  // namespace
