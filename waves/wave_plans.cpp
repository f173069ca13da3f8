/*
 * Searches the episodes' plan lists in order; the first plan carrying the wanted number is
 * returned.
 */
#include "waves/episode_plans.h"
#include "waves/wave_plan.h"

const WavePlan* wavePlan(int wave) {
  for (std::span<const WavePlan> episode : {episode1Plans(), episode2Plans(), episode3Plans(), episode4Plans(), episode5Plans()})
    for (const WavePlan& plan : episode)
      if (plan.wave == wave) return &plan;
  return nullptr;
}
