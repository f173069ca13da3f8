#pragma once
// Every headless service in one object. Constructing it installs the bundle,
// destroying it uninstalls it; tests script and inspect the services through
// its public members, which all write to the one shared call log.

#include "platform/headless/call_log.h"
#include "platform/headless/headless_graphics.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/headless_windows.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_input.h"
#include "platform/services.h"

namespace platform::headless {

class HeadlessPlatform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // Start-up as on the real backend: the window has no focus until it
  // arrives, and until then its focus is not known, so an acquire counts it
  // as in front. `behindAnotherWindow`: the window system has already said
  // it is in the background, and an acquire is refused.
  void startUnfocused(bool behindAnotherWindow = false);
  // The window comes to the front: the input sees the focus and the window
  // gets the activate message the window system sends.
  void focusArrives();

  CallLog log;
  HeadlessSystem system{log};
  HeadlessWindows windows{log};
  HeadlessGraphics graphics{log};
  HeadlessInput input{log};
  HeadlessAudio audio{log};

 private:
  Services bundle_;
};

}  // namespace platform::headless
