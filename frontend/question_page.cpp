/*
 * Builds a yes-or-no dialog on the screen of the given id, which must have one. The callers supply
 * the texts and both actions.
 */
#include "frontend/question_page.h"

#include "frontend/menu_screens.h"
#include "frontend/page_style.h"

void showQuestion(int id, MenuScreen* underlay, const char* firstLine, const char* secondLine, TextCallback yes,
                  TextCallback no) {
  MenuScreen& screen = *beginPage(id);
  addPicture(screen.pictures, "main_background3.int", BLEND_OPAQUE, KIND_PICTURE, 250, 200, 500, 350, PICTURE_WHITE);
  addText(screen, "Yes", 370, 490, 25, BUTTON_GREEN, ALIGN_CENTRE, 1, yes)->isDefault = true;
  addText(screen, "No", 620, 490, 25, BUTTON_GREEN, ALIGN_CENTRE, 1, no);
  addText(screen, firstLine, 500, 300, 25, LABEL_MINT, ALIGN_CENTRE, 2);
  addText(screen, secondLine, 500, 350, 25, LABEL_MINT, ALIGN_CENTRE, 2);
  // Set on every call, because clear() leaves the old underlay in place.
  screen.underlay = underlay;
}
