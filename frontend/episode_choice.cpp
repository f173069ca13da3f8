/*
 * Starts a new game at an episode, or shows the locked notice. startEpisode resets the counters
 * and sets the first wave before it rebuilds the device resources.
 */
#include "frontend/episode_choice.h"

#include "engine/music_player.h"
#include "frontend/pages.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "records/saved_game.h"
#include "shell/options.h"
#include "waves/wave_sequencer.h"

namespace {

void startEpisode(int episode) {
  // Episode 3 needs a last slot of at least 2; episode 1 has no condition.
  if (episode > 1 && savedGame.findLastSlot() < episode - 1) {
    showEpisodeLocked(episode);
    return;
  }
  musicCheckTimer.set(2.0f, 0);
  if (options.musicOn) musicPlayer.stop();
  shownScore = 0;
  score = 0;
  lives = 3;
  gameInProgress = 1;
  waveSequencer.startWave = 20 * (episode - 1) + 1;
  // Whatever game was running goes, without a question.
  application.destroyDeviceResources();
  application.createDeviceResources();
  application.invalidateDeviceResources();
  application.restoreDeviceResources();
  menuActive = 0;
  // Last, so the resets above cannot overwrite what the record restores.
  if (episode > 1) savedGame.load(episode - 1);
}

}  // namespace

void startEpisode1() { startEpisode(1); }
void startEpisode2() { startEpisode(2); }
void startEpisode3() { startEpisode(3); }
void startEpisode4() { startEpisode(4); }
void startEpisode5() { startEpisode(5); }

