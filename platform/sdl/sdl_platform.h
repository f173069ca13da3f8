#pragma once
// The real backend's services in one object, for `main`: constructing it
// installs the bundle.

#include "platform/sdl/gl_graphics_system.h"
#include "platform/services.h"

namespace platform::sdl {

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

 private:
  GlGraphicsFactory graphics_;
  Services bundle_;
};

}  // namespace platform::sdl
