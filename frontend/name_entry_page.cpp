/*
 * Asks for the player's name over the high score page and enters it in the table. The dialog is
 * built after that page, so that it ends up as the current screen. Its per-frame callback either
 * leaves for the main menu, when the score did not make the table, or waits for Enter; Enter and
 * the Continue button both end in submitName.
 */
#include <memory>

#include "engine/utilities.h"
#include "frontend/high_scores_page.h"
#include "frontend/page_style.h"
#include "frontend/menu_screens.h"
#include "frontend/pages.h"
#include "game/game_state.h"
#include "platform/system.h"
#include "records/score_table.h"

namespace {

// Asked when the dialog opens. Asked every frame, a line of its own that
// came tenth would turn the answer to no after Continue.
bool scoreEntersTable = false;

}  // namespace

void showNameEntry() {
  showHighScores();
  MenuScreen& screen = *beginPage(SCREEN_NAME_ENTRY);
  addPicture(screen.pictures, "main_background3.int", BLEND_OPAQUE, KIND_PICTURE, 250, 150, 500, 350,
             PICTURE_WHITE);
  addText(screen, "Enter your name", 500, 250, 25, LABEL_MINT, ALIGN_CENTRE, 0);
  auto box = std::make_unique<EditWidget>();
  box->load("edit.int", BLEND_ALPHA, KIND_EDIT_BOX, WIDGET_MIP_FILTER, WIDGET_MIN_FILTER, WIDGET_MAG_FILTER);
  box->place(350, 310, 300, 40, 0, PICTURE_WHITE);
  // The box has the focus from the start, with no click needed.
  box->focused = true;
  screen.editBoxes.push_back(std::move(box));
  addText(screen, "Continue", 640, 440, 25, BUTTON_GREEN, ALIGN_CENTRE, 1, [](TextWidget*) { submitName(); })
      ->isDefault = true;
  screen.underlay = &highScoresScreen;
  scoreEntersTable = isHighScore(truncateScore(score));
  screen.setOnFrame(nameEntryOnFrame);
}

void nameEntryOnFrame(MenuScreen*) {
  // Builds the main menu at the first callback, which comes only after the one update that
  // beginPage makes the page skip.
  if (!scoreEntersTable) {
    showMainMenu();
    return;
  }
  if (!isKeyDown(platform::KEY_ENTER) || clickCooldown > 0) return;
  // Shared with the Tab handling of MenuScreen; a held key acts once per cooldown.
  clickCooldown = CLICK_COOLDOWN;
  submitName();
}

void submitName() {
  if (nameEntryScreen.editBoxes.empty()) return;
  EditWidget& box = *nameEntryScreen.editBoxes.front();
  box.copyText();
  addHighScore(box.drawBuffer);
  // Builds the table page again, now that the new entry has been added.
  showHighScores();
}
