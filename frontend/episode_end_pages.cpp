// The two pages that close an episode: one picture and Continue. The game
// that led here is over, so the main menu offers no Continue afterwards.

#include "frontend/main_menu.h"
#include "frontend/menu_screens.h"
#include "frontend/page_style.h"
#include "frontend/pages.h"
#include "game/game_state.h"

namespace {

void showEpisodeEnd(int id, const char* picture, TextCallback onContinue) {
  gameInProgress = 0;
  MenuScreen& screen = *beginPage(id);
  addPicture(screen.pictures, picture, BLEND_OPAQUE, KIND_PICTURE, 0, 0, PAGE_WIDTH, PAGE_HEIGHT, PICTURE_WHITE);
  addText(screen, "Continue", 760, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, onContinue)->isDefault = true;
}

}  // namespace

void showEpisodeDone() { showEpisodeEnd(SCREEN_EPISODE_DONE, "episodedone.int", pressText<openEpisodeChoice>); }

void showGameWon() { showEpisodeEnd(SCREEN_GAME_WON, "youwin.int", pressText<backToMainMenu>); }
