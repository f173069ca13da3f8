#include "shell/control_timer.h"

#include "platform/system.h"

namespace {

// Starts out stopped at 0, so application time reads 0 until the first start.
struct TimerState {
  bool running = false;
  double base = 0;
  double stopTime = 0;
  double lastQuery = 0;
} timer;

}  // namespace

void resetControlTimer() { timer = TimerState{}; }

double controlTimer(int command) {
  const double current = platform::clockSeconds();
  const double now = timer.running ? current : timer.stopTime;
  switch (command) {
    case TIMER_START:
      // A start while running must not move the base: that would add the
      // whole clock to it and throw application time back.
      if (timer.running) return 0;
      timer.base += current - timer.stopTime;
      timer.stopTime = 0;
      timer.lastQuery = current;
      timer.running = true;
      return 0;
    case TIMER_STOP:
      timer.stopTime = now;
      timer.lastQuery = now;
      timer.running = false;
      return 0;
    case TIMER_APP_TIME:
      return now - timer.base;
    case TIMER_ELAPSED: {
      const double elapsed = now - timer.lastQuery;
      timer.lastQuery = now;
      return elapsed;
    }
    default:
      return -1;
  }
}
