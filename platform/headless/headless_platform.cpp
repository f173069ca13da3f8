#include "platform/headless/headless_platform.h"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform() { installServices(bundle_); }

HeadlessPlatform::~HeadlessPlatform() { installServices(Services{}); }

}  // namespace platform::headless
