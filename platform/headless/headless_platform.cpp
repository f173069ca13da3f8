/*
 * Ties the scripted services together by installing their addresses as one bundle, and plays out
 * start-up focus through the input's two flags and an activate message posted to the window queue.
 */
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

void HeadlessPlatform::startUnfocused(bool behindAnotherWindow) {
  input.focused = false;
  input.awaitingFocus = !behindAnotherWindow;
}

void HeadlessPlatform::focusArrives() {
  input.focused = true;
  input.awaitingFocus = false;
  windows.post(MSG_ACTIVATE, ACTIVATE_ACTIVE);
}

}  // namespace platform::headless
