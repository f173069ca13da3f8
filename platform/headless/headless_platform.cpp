#include "platform/headless/headless_platform.h"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform() {
  bundle_.input = &input;
  bundle_.audio = &audio;
  installServices(bundle_);
}

HeadlessPlatform::~HeadlessPlatform() { installServices(Services{}); }

}  // namespace platform::headless
