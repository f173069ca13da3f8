/*
 * Defines the shared wave state, constant-initialised before any dynamic initialiser runs.
 */
#include "waves/wave_sequencer.h"

constinit WaveSequencer waveSequencer;
constinit bool episodeDelayStarted = false;
