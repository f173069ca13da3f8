/*
 * Shows the best scores from the file and lets the player clear them. Both the first showing and
 * the one after clearing go through showHighScores, which builds the whole page from the file.
 */
#include "frontend/high_scores_page.h"

#include <string>

#include "engine/utilities.h"
#include "frontend/page_style.h"
#include "frontend/menu_screens.h"
#include "frontend/pages.h"
#include "game/game_state.h"
#include "platform/system.h"
#include "records/score_table.h"

namespace {

constexpr int SHOWN_ROWS = 10;

}  // namespace

void showHighScores() {
  MenuScreen& screen = *beginPage(SCREEN_HIGH_SCORES);
  addPicture(screen.pictures, "main_background2.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, 1000, 750,
             PICTURE_WHITE);
  // Ten frames are drawn however few scores exist; unused rows stay empty.
  for (int k = 0; k < SHOWN_ROWS; ++k)
    addPicture(screen.pictures, "ramka1.int", BLEND_ALPHA, KIND_PICTURE, 100, 150 + 50 * k, 500, 40,
               PICTURE_WHITE);
  for (int k = 0; k < SHOWN_ROWS; ++k)
    addPicture(screen.pictures, "edit.int", BLEND_ALPHA, KIND_PICTURE, 650, 150 + 50 * k, 250, 40,
               PICTURE_WHITE);
  scoreTable.clear();
  scoreTable.load(SCORE_TABLE_FILE);
  int row = 0;
  // The scores are the keys, so walking from the end puts the highest first.
  for (auto it = scoreTable.entries.rbegin(); it != scoreTable.entries.rend() && row < SHOWN_ROWS; ++it, ++row) {
    const float y = 158.0f + 50 * row;
    addText(screen, it->second.name, 150, y, 25, LABEL_MINT, ALIGN_LEFT, 0);
    addText(screen, std::to_string(it->first), 750, y, 25, LABEL_MINT, ALIGN_LEFT, 0);
  }
  addText(screen, "Clear Scores", 350, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0,
          [](TextWidget*) { clearHighScores(); });
  addText(screen, "Back", 700, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, [](TextWidget*) { backToMainMenu(); })
      ->isDefault = true;
  screen.setOnFrame(highScoresOnFrame);
}

void highScoresOnFrame(MenuScreen*) {
  // The key is polled and stays down over many frames; the shared cooldown limits how often it
  // acts.
  if (!isKeyDown(platform::KEY_ENTER) || clickCooldown > 0) return;
  clickCooldown = CLICK_COOLDOWN;
  showMainMenu();
}

void clearHighScores() {
  scoreTable.clear();
  // Saved before the page is rebuilt, which reads the file again and would bring the old scores
  // back.
  scoreTable.save(SCORE_TABLE_FILE);
  showHighScores();
}
