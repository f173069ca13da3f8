#include "platform/headless/headless_platform.h"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform() {
  bundle_.system = &system;
  bundle_.graphics = &graphics;
  installServices(bundle_);
}

HeadlessPlatform::~HeadlessPlatform() { installServices(Services{}); }

}  // namespace platform::headless
