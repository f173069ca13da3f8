// Running the waves: entering one, the time limit and the rule of each frame.

#include "waves/wave_scripts.h"
#include "waves/wave_sequencer.h"

void WaveSequencer::setWave(int n) {
  wave = n > LAST_WAVE ? 1 : n;
  setSpawnScript(waveScripts[static_cast<size_t>(wave - 1)]);
  episodeDelayStarted = false;
  spawnScript(*this);
}

void WaveSequencer::start() { setWave(startWave); }

void WaveSequencer::tick(float dt) {
  timeLeft -= dt;
  // Exactly 0 still belongs to the wave.
  if (timeLeft < 0) setWave(wave + 1);
  updateRule(*this, dt);
}
