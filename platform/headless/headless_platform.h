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
