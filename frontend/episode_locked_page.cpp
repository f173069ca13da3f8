/*
 * Builds the notice shown for a locked episode, with an OK button that opens the episode choice
 * again.
 */
#include <string>

#include "frontend/episode_choice.h"
#include "frontend/page_style.h"
#include "frontend/menu_screens.h"
#include "frontend/pages.h"

void showEpisodeLocked(int episode) {
  MenuScreen& screen = *beginPage(SCREEN_EPISODE_LOCKED);
  addPicture(screen.pictures, "main_background3.int", BLEND_OPAQUE, KIND_PICTURE, 250, 150, 500, 400,
             PICTURE_WHITE);
  addText(screen, "OK", 670, 485, 25, BUTTON_GREEN, ALIGN_CENTRE, 0, [](TextWidget*) { openEpisodeChoice(); })
      ->isDefault = true;
  addText(screen, "You should pass through the", 500, 275, 25, LABEL_MINT, ALIGN_CENTRE, 2);
  // Names the episode before the chosen one, whose record is the missing one: choosing 3 asks for
  // episode 2.
  addText(screen, "episode " + std::to_string(episode - 1) + " to play at this episode.", 500, 325, 25,
          LABEL_MINT, ALIGN_CENTRE, 2);
  screen.underlay = &episodeChoiceScreen;
}
