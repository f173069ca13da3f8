#pragma once
// The real System: a steady clock and the thread's sleep, SDL's keyboard,
// SDL's message boxes (or standard error without a display) and the
// desktop's browser.

#include "platform/sdl/sdl_keys.h"
#include "platform/system.h"

namespace platform::sdl {

class SdlSystem : public System {
 public:
  double clockSeconds() override;
  void sleepSeconds(double seconds) override;
  uint16_t asyncKeyState(int virtualKey) override;
  std::vector<KeyPress> keyPresses() override { return keyPresses_.presses(); }
  void forgetKeyPresses() override { keyPresses_.forget(); }
  void messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                  MessageBoxIcon icon) override;
  Result openWebAddress(const std::string& address) override;
  [[noreturn]] void exitProcess(int code) override;

 private:
  KeyPressLog keyPresses_;
};

}  // namespace platform::sdl
