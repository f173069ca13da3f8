#pragma once
// The one level sequencer: the current wave, its time left, and the two
// callbacks that make a wave, its script (run once when the wave starts, it
// creates the wave's enemies) and its rule (run every game frame).

struct WaveSequencer;

using WaveScript = void (*)(WaveSequencer& sequencer);
using WaveRule = void (*)(WaveSequencer& sequencer, float dt);

inline constexpr int LAST_WAVE = 100;
// Where the game set-up at program start begins, behind the main menu.
inline constexpr int DEFAULT_START_WAVE = 51;

struct WaveSequencer {
  float timeLeft = 0;
  // 1..LAST_WAVE once started; 0 before.
  int wave = 0;
  // 1, 21, 41, 61 or 81 as the episode choice writes it.
  int startWave = DEFAULT_START_WAVE;
  WaveRule updateRule = nullptr;
  WaveScript spawnScript = nullptr;

  // Enters `startWave`.
  void start();
  // Once per game frame: the wave's time runs down.
  void tick(float dt);
};

extern WaveSequencer waveSequencer;
