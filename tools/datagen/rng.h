#pragma once
// A small seeded generator: the data set must come out byte for byte the
// same on every run and every machine, so nothing here touches the standard
// library's distributions (their output is not fixed across versions).

#include <cstdint>

namespace datagen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // Uniform in [lo, hi).
  int below(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo)); }
  bool chance(float p) { return unit() < p; }

 private:
  uint64_t state_;
};

}  // namespace datagen
