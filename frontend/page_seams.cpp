#include "frontend/menu_screens.h"
#include "frontend/pages.h"
#include "game/game_state.h"

// Until these pages get their widgets they are shown empty.

void showMainMenu() { beginPage(SCREEN_MAIN_MENU); }

void showEpisodeDone() {
  beginPage(SCREEN_EPISODE_DONE);
  gameInProgress = 0;
}

void showGameWon() {
  beginPage(SCREEN_GAME_WON);
  gameInProgress = 0;
}
