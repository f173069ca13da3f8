#include "platform/headless/headless_platform.h"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform() {
  bundle_.system = &system;
  bundle_.windows = &windows;
  bundle_.graphics = &graphics;
  bundle_.input = &input;
  bundle_.audio = &audio;
  installServices(bundle_);
}

HeadlessPlatform::~HeadlessPlatform() { installServices(Services{}); }

}  // namespace platform::headless
