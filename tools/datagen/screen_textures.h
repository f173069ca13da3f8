#pragma once
// Pictures drawn flat on the screen, in "textures/": the loading picture and
// its progress bar, the head-up display, and the five starfields.

#include <string>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

std::vector<std::string> writeScreenTextures(const std::string& root);

// A seamless starfield with a nebula of its own tint (also the menu pictures'
// backdrop).
Image starfield(int width, int height, uint64_t seed, Rgba nebula, Rgba second);

// "KELVANE" in large letters, centred on x, with a glow.
void drawTitle(Image& img, float x, float baseline, int pixels);

}  // namespace datagen
