#pragma once
// Virtual-key codes from SDL's keyboard: letters and digits by the key they
// type (so they follow the keyboard layout), every other key by position.

#include <SDL.h>

namespace platform::sdl {

// Whether the key with this virtual-key code is held now.
bool virtualKeyHeld(int virtualKey);
// The virtual-key code of a key event, or 0 for a key the game has no code for.
int virtualKeyOf(const SDL_Keysym& key);

}  // namespace platform::sdl
