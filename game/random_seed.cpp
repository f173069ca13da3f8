/*
 * Seeds the random generator through a replaceable clock; seedings within the same second get the
 * same seed.
 */
#include "game/random_seed.h"

#include <ctime>

#include "engine/random.h"

namespace {

unsigned wallClockSeconds() { return static_cast<unsigned>(std::time(nullptr)); }

}  // namespace

unsigned (*timeOfDaySeed)() = wallClockSeconds;

void seedRandomFromClock() { seedRandom(timeOfDaySeed()); }
