#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {

SdlPlatform::SdlPlatform() {
  bundle_.graphics = &graphics_;
  installServices(bundle_);
}

SdlPlatform::~SdlPlatform() { installServices(Services{}); }

}  // namespace platform::sdl
