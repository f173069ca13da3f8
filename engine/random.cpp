#include "engine/random.h"

#include <cstdint>

namespace {
// A linear congruential generator with the classic multiplier and increment;
// the upper bits of the state give the 15-bit value.
uint32_t randomState = 1;
bool counting = false;
}  // namespace

int randomNext() {
  if (counting) return static_cast<int>(randomState++ & RANDOM_MAX);
  randomState = randomState * 1103515245u + 12345u;
  return static_cast<int>((randomState >> 16) & RANDOM_MAX);
}

void seedRandom(unsigned seed) {
  counting = false;
  randomState = seed;
}

void countRandomDraws() {
  counting = true;
  randomState = 0;
}
