#pragma once
// Virtual-key codes from SDL's keyboard: letters and digits by the key they
// type (so they follow the keyboard layout), every other key by position.

#include <SDL.h>

#include <vector>

#include "platform/system.h"

namespace platform::sdl {

// Whether the key with this virtual-key code is held now.
bool virtualKeyHeld(int virtualKey);
// The virtual-key code of a key event, or 0 for a key the game has no code for.
int virtualKeyOf(const SDL_Keysym& key);

// The key-down events SDL delivers, gathered as they are queued, so that a key
// pressed and let go between two polls of the keyboard is not lost. Keys the
// game has no code for and SDL's auto-repeat are left out.
class KeyPressLog {
 public:
  KeyPressLog();
  ~KeyPressLog();
  KeyPressLog(const KeyPressLog&) = delete;
  KeyPressLog& operator=(const KeyPressLog&) = delete;

  const std::vector<KeyPress>& presses() const { return presses_; }
  void forget() { presses_.clear(); }

  // More presses than anyone types between two frames; beyond it the oldest
  // are kept and the rest dropped, should nobody ever forget them.
  static constexpr size_t LIMIT = 256;

 private:
  static int watch(void* self, SDL_Event* event);
  std::vector<KeyPress> presses_;
};

}  // namespace platform::sdl
