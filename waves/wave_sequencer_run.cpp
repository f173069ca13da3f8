// Running the waves. No wave has a script or a rule yet: starting enters the
// start wave and creates nothing, and the time left only runs down.

#include "waves/wave_sequencer.h"

void WaveSequencer::start() { wave = startWave > LAST_WAVE ? 1 : startWave; }

void WaveSequencer::tick(float dt) { timeLeft -= dt; }
