#pragma once
// Keeps presents to the display's refresh where the swap does not wait for
// it (software OpenGL under a virtual X server, many compositors for a
// window): without it an idle frame loop draws thousands of frames a second
// and a window in the background keeps drawing flat out. The game measures
// its own frame time, so waiting here changes no game speed.

#include "platform/system.h"

namespace platform {

class FramePacer {
 public:
  static constexpr int kDefaultRefreshHz = 60;
  // A swap that blocked for this share of the period and returned within as
  // much of the next present's time waited for the display itself; waiting
  // more would miss the next refresh. A slow software swap that returns
  // earlier is still waited out.
  static constexpr double kSwapWaitedShare = 0.25;

  // `refreshHz` 0 or less: the display does not say; 60.
  void setRefreshRate(int refreshHz);
  double period() const { return period_; }

  // Seconds to wait after a swap that ran from `swapStart` to `swapEnd`, so
  // that this present ends one period after the previous one; 0 for the
  // first present, when the swap itself waited, or when the frame took the
  // whole period already.
  double waitAfterSwap(double swapStart, double swapEnd) const;

  // Called right after the swap: waits out the rest of the period on
  // `system`'s clock and notes when the present ended.
  void afterSwap(System& system, double swapStart);

  // The next present starts a new count (after a reset, say).
  void restart() { lastPresent_ = kNone; }

 private:
  static constexpr double kNone = -1.0;
  double period_ = 1.0 / kDefaultRefreshHz;
  double lastPresent_ = kNone;
};

}  // namespace platform
