#pragma once
// The process-wide frame timer: application time that stands still while
// stopped, and the time between frames.

enum TimerCommand {
  TIMER_START = 1,
  TIMER_STOP = 2,
  TIMER_APP_TIME = 3,
  TIMER_ELAPSED = 4,
};

// Seconds; 0 for start and stop, -1 for a command it does not know.
double controlTimer(int command);
// Back to the state at process start: stopped at 0, never started. For tests.
void resetControlTimer();
