#pragma once
// The one level sequencer: the current wave, its time left, and the two
// callbacks that make a wave, its script (run once when the wave starts, it
// creates the wave's enemies) and its rule (run every game frame).

struct WaveSequencer;

using WaveScript = void (*)(WaveSequencer& sequencer);
using WaveRule = void (*)(WaveSequencer& sequencer, float dt);

// Five episodes of twenty; the twentieth wave of each is a boss wave.
inline constexpr int EPISODE_WAVES = 20;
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

  void setUpdateRule(WaveRule rule) { updateRule = rule; }
  void setSpawnScript(WaveScript script) { spawnScript = script; }
  // Enters wave n (past the last wave the game goes on from wave 1) and runs
  // its script, which installs the wave's rule and time limit. Nothing of the
  // previous wave is removed. n is at least 1.
  void setWave(int n);
  // Enters `startWave`.
  void start();
  // Once per game frame: the wave's time runs down, a wave whose time has
  // gone below 0 hands over to the next, and then the current rule runs, so
  // a wave entered here has its rule run in this same frame.
  void tick(float dt);
};

extern WaveSequencer waveSequencer;

// Set while a delay the boss rule started itself is running; only such a
// delay may end the episode. Entering any wave clears it.
extern bool episodeDelayStarted;
