/*
 * Generates one script function per wave at compile time; each looks its plan up again whenever
 * its wave starts.
 */
#include "waves/wave_scripts.h"

#include <utility>

#include "waves/wave_interpreter.h"
#include "waves/wave_plan.h"
#include "waves/wave_rules.h"

template <int Wave>
void spawnWave(WaveSequencer& sequencer) {
  if (const WavePlan* plan = wavePlan(Wave)) {
    runWave(*plan, sequencer);
    return;
  }
  sequencer.setUpdateRule(ruleForWave(Wave));
  sequencer.timeLeft = USUAL_WAVE_TIME;
}

namespace {

template <std::size_t... Index>
constexpr std::array<WaveScript, LAST_WAVE> scriptsByWave(std::index_sequence<Index...>) {
  // Index 0 gives spawnWave<1> and index 99 spawnWave<100>, matching the wave - 1 lookup in
  // setWave.
  return {spawnWave<static_cast<int>(Index) + 1>...};
}

constexpr std::array<WaveScript, LAST_WAVE> OWN_SCRIPTS = scriptsByWave(std::make_index_sequence<LAST_WAVE>{});

}  // namespace

// Constant-initialised, so start-up code elsewhere cannot find null entries here.
constinit std::array<WaveScript, LAST_WAVE> waveScripts = OWN_SCRIPTS;

void restoreWaveScripts() { waveScripts = OWN_SCRIPTS; }
