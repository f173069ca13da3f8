#pragma once
// Surface pictures of the meshes and models: painted hull plates and the
// bright trim (cockpits, engines, lights).

#include <cstdint>

#include "tools/datagen/image.h"

namespace datagen {

Image hullTexture(Rgba base, uint64_t seed, int size);
Image trimTexture(Rgba colour, uint64_t seed);

}  // namespace datagen
