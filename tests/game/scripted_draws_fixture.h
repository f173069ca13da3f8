#pragma once
// Draws of the random generator made to order: a seed under which the next
// draws come out as if rand() gave 0, 1, 2, ..., and a count of the draws
// an action makes.

#include <functional>
#include <utility>
#include <vector>

namespace world_test {

// Each draw as randomInt (lo, hi) is called.
using DrawRanges = std::vector<std::pair<int, int>>;

// A seed under which draw k of `draws` gives lo + k mod (hi - lo), the
// values a generator counting 0, 1, 2, ... would give. Searched once per
// list, then remembered.
unsigned seedForScriptedDraws(const DrawRanges& draws);
// How many draws `action` makes when the generator starts from `seed`.
int drawsMadeBy(unsigned seed, const std::function<void()>& action);

}  // namespace world_test
