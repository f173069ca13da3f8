#include "frontend/episode_end_screens.h"

#include "frontend/menu_screen.h"
#include "game/game_state.h"

// Both pages end the game, so the main menu offers no Continue afterwards.
void showEpisodeDone() {
  gameInProgress = 0;
  beginScreen(episodeDoneScreen, SCREEN_EPISODE_DONE, true);
}

void showGameWon() {
  gameInProgress = 0;
  beginScreen(gameWonScreen, SCREEN_GAME_WON, true);
}
