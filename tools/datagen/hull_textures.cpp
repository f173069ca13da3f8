/*
 * Builds the plated hull picture and the smaller trim picture from a base colour and a seed. Both
 * layer their details over a base coat, so the order of the steps and of the random draws decides
 * the result.
 */
#include "tools/datagen/hull_textures.h"

#include <algorithm>

#include "tools/datagen/noise.h"
#include "tools/datagen/rng.h"

namespace datagen {

Image hullTexture(Rgba base, uint64_t seed, int size) {
  Image img(size, size);
  TileNoise noise(seed, 4);
  Rng rng(seed);
  // The picture spans 4 noise units at any size, the same number TileNoise is given.
  float scale = 4.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float n = noise.fractal(x * scale, y * scale, 3);
      img.at(x, y) = scaled(base, 0.75f + 0.4f * n);
    }
  // Plates of uneven size with dark seams and a lighter top edge.
  int plate = size / 4;
  // Needs a size that is a multiple of 4 and not 0: otherwise the last row would run past the
  // picture, or a plate of 0 would never advance.
  for (int py = 0; py < size; py += plate) {
    int px = 0;
    while (px < size) {
      int w = plate * rng.below(1, 3);
      float shade = rng.range(0.85f, 1.1f);
      for (int y = py; y < py + plate; ++y)
        for (int x = px; x < std::min(size, px + w); ++x) img.at(x, y) = scaled(img.at(x, y), shade);
      img.blendRect(px, py, std::min(size, px + w), py + 1, rgb(0, 0, 0), 0.6f);
      img.blendRect(px, py, px + 1, py + plate, rgb(0, 0, 0), 0.6f);
      img.blendRect(px + 1, py + 1, std::min(size, px + w), py + 2, rgb(1, 1, 1), 0.15f);
      px += w;
    }
  }
  // A few rivets and vents.
  for (int i = 0; i < size / 8; ++i) {
    // The 2-pixel margin keeps the discs of radius 0.8 inside the picture.
    float x = rng.range(2, size - 2.0f), y = rng.range(2, size - 2.0f);
    img.blendDisc(x, y, 0.8f, scaled(base, 0.45f));
  }
  return img;
}

Image trimTexture(Rgba colour, uint64_t seed) {
  const int size = 32;
  Image img(size, size, scaled(colour, 0.7f));
  Rng rng(seed);
  // Puts the small highlight off centre, 9.6 to 12.8 pixels from the left and top.
  float tilt = rng.range(0.3f, 0.4f);
  img.addGlow(size / 2.0f, size / 2.0f, size * 0.7f, scaled(colour, 0.5f), 1.5f);
  img.addGlow(size * tilt, size * tilt, size * 0.3f, rgb(0.4f, 0.4f, 0.4f, 0), 2.0f);
  for (int i = 0; i < 3; ++i) img.blendRect(0, 8 + i * 8, size, 9 + i * 8, scaled(colour, 0.4f), 0.5f);
  return img;
}

}  // namespace datagen
