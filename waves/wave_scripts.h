#pragma once
// The script of every wave: wave k always runs spawnWave<k>, the entry at
// index k - 1. The table is writable so that a test can put a script of its
// own in place of a wave's and put the wave's own back afterwards.

#include <array>
#include <cstddef>

#include "waves/wave_sequencer.h"

// The time limit of most waves.
inline constexpr float USUAL_WAVE_TIME = 30;

// Every wave is built from its plan (wave_plan.h); a wave without one would
// only install the rule of its wave (ruleForWave) and the usual time limit.
template <int Wave>
void spawnWave(WaveSequencer& sequencer);

extern std::array<WaveScript, LAST_WAVE> waveScripts;

// Every entry back to spawnWave<k>.
void restoreWaveScripts();
