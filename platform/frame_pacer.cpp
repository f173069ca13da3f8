/*
 * Works out how much of the refresh period is left after a swap, sleeps for that long, and keeps
 * the end time for the next present to measure from.
 */
#include "platform/frame_pacer.h"

#include <algorithm>

namespace platform {

void FramePacer::setRefreshRate(int refreshHz) {
  period_ = 1.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz);
}

double FramePacer::waitAfterSwap(double swapStart, double swapEnd) const {
  if (lastPresent_ == kNone) return 0;
  const double rest = lastPresent_ + period_ - swapEnd;
  const double near = kSwapWaitedShare * period_;
  if (rest <= 0 || (swapEnd - swapStart >= near && rest < near)) return 0;
  // The cap takes effect when the clock reads earlier than the last present.
  return std::min(rest, period_);
}

void FramePacer::afterSwap(System& system, double swapStart) {
  double now = system.clockSeconds();
  if (double wait = waitAfterSwap(swapStart, now); wait > 0) {
    system.sleepSeconds(wait);
    now = system.clockSeconds();
  }
  lastPresent_ = now;
}

}  // namespace platform
