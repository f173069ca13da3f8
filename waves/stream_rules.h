#pragma once
// The rules of the stream waves. Each keeps sending ships, at most one a
// frame and only in a frame that restarted its tick timer, on a chance of one
// in N; the wave ends only by its time limit.

#include "waves/wave_sequencer.h"

// No stream ship comes in the last seconds of a wave.
inline constexpr float STREAM_CLOSES_AT = 3;
// Wave 41's stream starts only once its time left is below this.
inline constexpr float WAVE41_STREAM_OPENS_AT = 33;

// Plain ships down the field from 35 columns, on the tenth-second tick.
void streamWave14(WaveSequencer& sequencer, float dt);
// Eagles across the field from either side.
void streamWave23(WaveSequencer& sequencer, float dt);
// Plain ships down the field from 25 columns, after the wave's first 2 s.
void streamWave41(WaveSequencer& sequencer, float dt);
// Plain ships across the field from either side.
void streamWave43(WaveSequencer& sequencer, float dt);
// Eagles down the field from 25 columns.
void streamWave56(WaveSequencer& sequencer, float dt);
// Shuttle8s across from any of the four edges, to the end of the wave.
void streamWave94(WaveSequencer& sequencer, float dt);
// Eagles from any of the four edges, nose along their way.
void streamWave96(WaveSequencer& sequencer, float dt);
