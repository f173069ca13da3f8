#include "frontend/main_menu.h"
#include "frontend/menu_screens.h"
#include "frontend/page_style.h"
#include "frontend/pages.h"
#include "game/game_state.h"

// Until these pages get their widgets they are shown empty, or with only
// their background and the way back.

void showNameEntry() { beginPage(SCREEN_NAME_ENTRY); }

void showEpisodeLocked() { beginPage(SCREEN_EPISODE_LOCKED); }

void openEpisodeChoice() { showEpisodeChoice(); }

void showEpisodeChoice() {
  MenuScreen& screen = *beginPage(SCREEN_EPISODE_CHOICE);
  addPicture(screen.pictures, "chooseepisode.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, PAGE_WIDTH, PAGE_HEIGHT,
             PICTURE_WHITE);
  addText(screen, "Back", 760, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<backToMainMenu>);
}

void showHighScores() {
  MenuScreen& screen = *beginPage(SCREEN_HIGH_SCORES);
  addPicture(screen.pictures, "main_background2.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, PAGE_WIDTH, PAGE_HEIGHT,
             PICTURE_WHITE);
  addText(screen, "Back", 700, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<backToMainMenu>)->isDefault = true;
}
