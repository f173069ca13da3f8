#pragma once
// The real backend's services in one object, for `main`: constructing it
// installs the bundle, destroying it uninstalls it and shuts SDL down.

#include <memory>

#include "platform/sdl/gl_graphics_system.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/services.h"

namespace platform::sdl {

class SdlSystem;
class SdlWindows;

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

 private:
  std::unique_ptr<SdlSystem> system_;
  std::unique_ptr<SdlWindows> windows_;
  GlGraphicsFactory graphics_;
  Services bundle_;
  SdlInputFactory input_;
  SdlAudioFactory audio_;
};

}  // namespace platform::sdl
