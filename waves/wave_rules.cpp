#include "waves/wave_rules.h"

#include "frontend/pages.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "records/saved_game.h"
#include "waves/stream_rules.h"

namespace {

// After its boss the game is won.
constexpr int LAST_EPISODE = LAST_WAVE / EPISODE_WAVES;

}  // namespace

WaveRule ruleForWave(int wave) {
  switch (wave) {
    case 7:
    case 35:
    case 50:
    case 70:
    case 82: return untilObstacleFieldGone;
    case 14: return streamWave14;
    case 23: return streamWave23;
    case 41: return streamWave41;
    case 43: return streamWave43;
    case 56: return streamWave56;
    case 94: return streamWave94;
    case 96: return streamWave96;
    case 20: return untilEpisodeCleared<1>;
    case 40: return untilEpisodeCleared<2>;
    case 60: return untilEpisodeCleared<3>;
    case 80: return untilEpisodeCleared<4>;
    case 100: return untilEpisodeCleared<5>;
    default: return untilAllEnemiesGone;
  }
}

void untilAllEnemiesGone(WaveSequencer& sequencer, float) {
  if (enemies.empty()) sequencer.setWave(sequencer.wave + 1);
}

void untilObstacleFieldGone(WaveSequencer& sequencer, float) {
  // The removal pass has normally deleted the dead field already.
  if (asteroidFields.empty() || !asteroidFields.back()->alive) sequencer.setWave(sequencer.wave + 1);
}

void closeEpisode(int episode) {
  if (enemies.empty() && episodeEndTimer.remaining == 0 && gameInProgress) {
    episodeEndTimer.set(EPISODE_END_DELAY, 0);
    gameInProgress = 0;
    episodeDelayStarted = true;
  }
  // Only the end of a delay started above closes the episode: a game lost
  // before the boss went never started one, and must reach the name entry
  // with nothing stored.
  if (enemies.empty() && episodeEndTimer.remaining == 0 && episodeDelayStarted) {
    episodeDelayStarted = false;
    savedGame.save(episode);
    if (episode < LAST_EPISODE)
      showEpisodeDone();
    else
      showGameWon();
  }
}
