/*
 * Finds seeds that make the game's random generator give a known series of draws, and counts the
 * draws an action makes by replaying its seed.
 */
#include "tests/game/scripted_draws_fixture.h"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/random.h"
#include "engine/utilities.h"

namespace world_test {

namespace {

// The game's generator, inlined for the search; every seed found is checked
// against the real one.
int nextOf(uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) & RANDOM_MAX);
}

bool givesScript(uint32_t state, const DrawRanges& draws) {
  for (size_t k = 0; k < draws.size(); ++k) {
    const int span = draws[k].second - draws[k].first;
    // Draw k must land k places into its range, wrapping at the end: for {5, 8} the span is 3, so
    // draw 4 must give 5 + 1 = 6.
    if (nextOf(state) % span != static_cast<int>(k) % span) return false;
  }
  return true;
}

}  // namespace

unsigned seedForScriptedDraws(const DrawRanges& draws) {
  static std::map<DrawRanges, unsigned> found;
  if (auto it = found.find(draws); it != found.end()) return it->second;
  // Ends when the seed wraps round to 0, after all the others have been tried.
  for (uint32_t seed = 1; seed != 0; ++seed) {
    if (!givesScript(seed, draws)) continue;
    seedRandom(seed);
    for (size_t k = 0; k < draws.size(); ++k) {
      const auto [lo, hi] = draws[k];
      if (randomInt(lo, hi) != lo + static_cast<int>(k) % (hi - lo))
        throw std::logic_error("the game's generator is not the one the search assumes");
    }
    found[draws] = seed;
    return seed;
  }
  throw std::logic_error("no seed gives these draws");
}

int drawsMadeBy(unsigned seed, const std::function<void()>& action) {
  seedRandom(seed);
  action();
  // The two draws after the action mark where it left the generator. The loop looks for the same
  // pair after k draws; more than 63 gives -1.
  const int a = randomNext(), b = randomNext();
  for (int k = 0; k < 64; ++k) {
    seedRandom(seed);
    for (int i = 0; i < k; ++i) randomNext();
    if (randomNext() == a && randomNext() == b) return k;
  }
  return -1;
}

}  // namespace world_test
