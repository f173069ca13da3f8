#pragma once
// The turrets' animated guns in "model/": "gun1.mdl" (one barrel) and
// "gun2.mdl" (two), each with the sequences "idle" and "shoot1" (a short
// recoil that wraps) and its texture records in the main file; and, for the
// tests only, "testgun.mdl" with its textures in "testgunT.mdl" and its
// "shoot1" in a second sequence group, "testgun01.mdl".

#include <string>
#include <vector>

namespace datagen {

std::vector<std::string> writeGunModels(const std::string& root);

}  // namespace datagen
