#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {

SdlPlatform::SdlPlatform() {
  bundle_.input = &input_;
  bundle_.audio = &audio_;
  installServices(bundle_);
}

SdlPlatform::~SdlPlatform() { installServices(Services{}); }

}  // namespace platform::sdl
