#pragma once
// The sprite-effect frames in "textures/": smoke, sparks, explosions, the
// engine flame, the laser-trap beam, muzzle flashes, shells and flares.
// The effects are drawn additively, so black is see-through; the TGA
// frames carry alpha as well, where the game blends by it.

#include <string>
#include <vector>

namespace datagen {

std::vector<std::string> writeEffectTextures(const std::string& root);

}  // namespace datagen
