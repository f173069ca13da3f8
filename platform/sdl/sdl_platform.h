#pragma once
// The real backend's services in one object, for `main`: constructing it
// installs the bundle.

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/services.h"

namespace platform::sdl {

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

 private:
  Services bundle_;
  SdlInputFactory input_;
  SdlAudioFactory audio_;
};

}  // namespace platform::sdl
