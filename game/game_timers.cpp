/*
 * Holds the timers and advances each by the same frame time.
 */
#include "game/game_timers.h"

constinit std::array<Timer, GAME_TIMER_COUNT> gameTimers{};

void tickGameTimers(float dt) {
  for (Timer& timer : gameTimers) timer.tick(dt);
}
