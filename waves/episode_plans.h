#pragma once
// The waves of each episode as plans, in wave order; wavePlan looks a wave
// up in every episode listed here.

#include <span>

#include "waves/wave_plan.h"

std::span<const WavePlan> episode1Plans();
std::span<const WavePlan> episode2Plans();
std::span<const WavePlan> episode3Plans();
std::span<const WavePlan> episode4Plans();
std::span<const WavePlan> episode5Plans();

// Every counted group's count agrees with its counter's range.
constexpr bool countsAgree(std::span<const WavePlan> plans) {
  for (const WavePlan& plan : plans)
    for (const Group& group : plan.groups)
      if (group.d.step != 0 && group.count != group.d.count()) return false;
  return true;
}
