#pragma once
// Countdown in game time. Owners test `remaining == 0` (expired) and
// `remaining == period` (just set or just reloaded this frame); both compare
// exactly, which works because the timer stores 0 and the period themselves.

inline constexpr int TIMER_ENDLESS = 9999;

struct Timer {
  float remaining = 0;
  float period = 0;
  // Reloads left: 0 one-shot, 1..9998 that many further periods, 9999 or more for ever.
  int repeats = 0;

  // The count comes as a float and is truncated toward zero.
  void set(float seconds, float count);
  void tick(float dt);
};

// Reloaded by this frame's tick, or just set.
inline bool justRestarted(const Timer& timer) { return timer.remaining == timer.period; }
