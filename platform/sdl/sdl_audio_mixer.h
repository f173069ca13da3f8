#pragma once
// The open mixer's format and its channel pool, inside the SDL backend.

#include <SDL.h>

namespace platform::sdl {

struct MixerFormat {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
};

const MixerFormat& mixerFormat();
// A channel of its own for one buffer, -1 when none can be had; the pool
// grows as buffers are made and every channel given back is used again.
int takeChannel();
void giveChannel(int channel);

}  // namespace platform::sdl
