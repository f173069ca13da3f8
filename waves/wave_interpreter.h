#pragma once
// Builds a wave from its plan, in the one order every wave keeps: the rule,
// the time, then group by group and object by object: create and load, turn,
// path, offsets, position, what needs the position, the second waypoint's
// shift, lifetime, alpha and rock speed; last, in an episode's first wave,
// the ready caption. Random draws come in exactly that order.

#include "waves/wave_plan.h"

inline constexpr float READY_CAPTION_SECONDS = 5;

void runWave(const WavePlan& plan, WaveSequencer& sequencer);
