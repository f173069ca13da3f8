#include "engine/timer.h"

#include <cmath>
#include <limits>

void Timer::set(float seconds, float count) {
  period = seconds;
  remaining = seconds;
  // Out-of-range counts would be undefined as a cast; saturate instead.
  if (std::isnan(count))
    repeats = 0;
  else if (count >= static_cast<float>(std::numeric_limits<int>::max()))
    repeats = std::numeric_limits<int>::max();
  else if (count <= static_cast<float>(std::numeric_limits<int>::min()))
    repeats = std::numeric_limits<int>::min();
  else
    repeats = static_cast<int>(count);
}

void Timer::tick(float dt) {
  remaining -= dt;
  if (remaining > 0) return;
  // Expired (or not a number): the overshoot is dropped, so a reload always
  // restarts at exactly the period.
  remaining = 0;
  if (repeats > 0 && repeats < TIMER_ENDLESS) {
    remaining = period;
    --repeats;
  }
  if (repeats >= TIMER_ENDLESS) remaining = period;
}
