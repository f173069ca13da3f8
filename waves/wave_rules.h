#pragma once
// The rules that end the waves, and which wave has which.

#include "waves/wave_sequencer.h"

// The boss rule's delay between the last enemy's end and the episode's record.
inline constexpr float EPISODE_END_DELAY = 5;

// The rule of wave 1..LAST_WAVE: a field's rule for the obstacle-field
// waves, a stream for waves 14, 23, 41, 43, 56, 94 and 96, the boss rule of
// its episode for every twentieth wave, untilAllEnemiesGone for the rest.
WaveRule ruleForWave(int wave);

// Ends the wave once `enemies` holds nothing at all, dead, leftover, convoy
// and stream ships alike; no other list counts.
void untilAllEnemiesGone(WaveSequencer& sequencer, float dt);
// Ends the wave once `asteroidFields` is empty or its last field is dead.
void untilObstacleFieldGone(WaveSequencer& sequencer, float dt);

// The boss rule of one episode, every frame: once `enemies` is empty it
// starts the delay and clears `gameInProgress` (while a game is in
// progress), and when a delay it started runs out it stores the episode and
// shows the episode-done page, or after the fifth episode the game-won page.
void closeEpisode(int episode);
template <int Episode>
void untilEpisodeCleared(WaveSequencer&, float) {
  closeEpisode(Episode);
}
