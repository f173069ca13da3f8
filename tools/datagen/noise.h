#pragma once
// Smooth value noise on a lattice that repeats every `period` cells, so
// pictures painted with it tile without a seam.

#include <cstdint>
#include <vector>

namespace datagen {

class TileNoise {
 public:
  TileNoise(uint64_t seed, int period);
  // x and y in lattice cells; repeats every period cells on both axes.
  float at(float x, float y) const;
  // Sum of octaves, each twice as fine and half as strong; 0..1.
  float fractal(float x, float y, int octaves) const;

 private:
  float sample(float x, float y, int wrap) const;
  float lattice(int x, int y, int wrap) const;
  int period_;
  int size_;
  std::vector<float> values_;
};

}  // namespace datagen
