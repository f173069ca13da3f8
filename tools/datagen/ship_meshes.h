#pragma once
// The 37 ".x" meshes of the game with their textures, in "xfiles/".

#include <string>
#include <vector>

namespace datagen {

// Names of every mesh written, in the order written.
std::vector<std::string> writeShipMeshes(const std::string& root);

}  // namespace datagen
