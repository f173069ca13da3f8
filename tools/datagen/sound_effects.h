#pragma once
// The nine sound effects in "sound/", synthesised.

#include <string>
#include <vector>

namespace datagen {

std::vector<std::string> writeSoundEffects(const std::string& root);

}  // namespace datagen
