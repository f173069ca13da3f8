#pragma once
// "lights1.txt": the ambient colour and the lights of the playing field.

#include <string>

namespace datagen {

std::string lightsText();

}  // namespace datagen
