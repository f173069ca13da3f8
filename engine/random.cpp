#include "engine/random.h"

#include <cstdint>

namespace {
// A linear congruential generator with the classic multiplier and increment;
// the upper bits of the state give the 15-bit value.
uint32_t randomState = 1;
bool counting = false;
int count = 0;
}  // namespace

int randomNext() {
  if (counting) {
    const int next = count;
    count = count == RANDOM_MAX ? 0 : count + 1;
    return next;
  }
  randomState = randomState * 1103515245u + 12345u;
  return static_cast<int>((randomState >> 16) & RANDOM_MAX);
}

void seedRandom(unsigned seed) {
  randomState = seed;
  counting = false;
}

void countRandomFromZero() {
  counting = true;
  count = 0;
}
