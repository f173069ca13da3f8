/*
 * Makes smooth noise that repeats without a seam. The constructor fills a square table from the
 * seed, and at() and fractal() blend its entries through sample().
 */
#include "tools/datagen/noise.h"

#include <cmath>

#include "tools/datagen/rng.h"

namespace datagen {

namespace {
// Room for six octaves, each wrapping at twice the cells of the one before.
constexpr int kOctaveRoom = 32;
}  // namespace

TileNoise::TileNoise(uint64_t seed, int period) : period_(period), size_(period * kOctaveRoom) {
  Rng rng(seed);
  values_.resize(static_cast<size_t>(size_) * size_);
  for (float& v : values_) v = rng.unit();
}

float TileNoise::lattice(int x, int y, int wrap) const {
  // The remainder keeps the sign, so with a wrap of 8, -1 stays -1 and becomes 7 below.
  x %= wrap;
  y %= wrap;
  if (x < 0) x += wrap;
  if (y < 0) y += wrap;
  return values_[static_cast<size_t>(y) * size_ + x];
}

float TileNoise::sample(float x, float y, int wrap) const {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // Flattens the slope at cell borders to hide the grid: 0.25 becomes 0.15625.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = lattice(ix, iy, wrap), b = lattice(ix + 1, iy, wrap);
  float c = lattice(ix, iy + 1, wrap), d = lattice(ix + 1, iy + 1, wrap);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float TileNoise::at(float x, float y) const { return sample(x, y, period_); }

float TileNoise::fractal(float x, float y, int octaves) const {
  float sum = 0, weight = 0, amplitude = 1;
  int wrap = period_;
  // Wrap doubles with the coordinates, so every octave repeats over the original period.
  for (int i = 0; i < octaves && wrap <= size_; ++i) {
    sum += amplitude * sample(x, y, wrap);
    weight += amplitude;
    amplitude *= 0.5f;
    x *= 2;
    y *= 2;
    wrap *= 2;
  }
  // Needs at least one octave, or the weight is zero.
  return sum / weight;
}

}  // namespace datagen
