/*
 * Forwards each free function to the System in the current service bundle, looked up afresh on
 * every call, with a fallback for when none is installed.
 */
#include "platform/system.h"

#include <cstdio>
#include <cstdlib>

#include "platform/services.h"

namespace platform {

namespace {
System* installedSystem() { return services().system; }
}  // namespace

double clockSeconds() {
  System* s = installedSystem();
  // Without a System the time stands still at zero, so a loop waiting for it to advance would
  // never end.
  return s ? s->clockSeconds() : 0.0;
}

uint16_t asyncKeyState(int virtualKey) {
  System* s = installedSystem();
  return s ? s->asyncKeyState(virtualKey) : 0;
}

std::vector<KeyPress> keyPresses() {
  System* s = installedSystem();
  return s ? s->keyPresses() : std::vector<KeyPress>{};
}

void forgetKeyPresses() {
  if (System* s = installedSystem()) s->forgetKeyPresses();
}

void messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                MessageBoxIcon icon) {
  if (System* s = installedSystem()) {
    s->messageBox(owner, text, caption, icon);
    return;
  }
  // Reached only without a System; the owner and icon are dropped.
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

Result openWebAddress(const std::string& address) {
  System* s = installedSystem();
  return s ? s->openWebAddress(address) : RESULT_FAIL;
}

void exitProcess(int code) {
  // The System's exit never returns, so the lines below run only when none is installed.
  if (System* s = installedSystem()) s->exitProcess(code);
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace platform
