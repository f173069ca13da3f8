/*
 * Starts SDL and the services that need constructing, publishes them as one bundle, and undoes
 * this at the end.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_windows.h"

namespace platform::sdl {

SdlPlatform::SdlPlatform() {
  SDL_Init(0);
  system_ = std::make_unique<SdlSystem>();
  windows_ = std::make_unique<SdlWindows>();
  bundle_.system = system_.get();
  bundle_.windows = windows_.get();
  bundle_.graphics = &graphics_;
  bundle_.input = &input_;
  bundle_.audio = &audio_;
  installServices(bundle_);
}

SdlPlatform::~SdlPlatform() {
  // Cleared first, so services() stops handing out pointers before their objects are destroyed.
  installServices(Services{});
  windows_.reset();
  system_.reset();
  closeMixer();
  SDL_Quit();
}

}  // namespace platform::sdl
