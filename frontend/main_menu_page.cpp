// The main menu, the quit question and the two help pages.

#include "frontend/main_menu.h"
#include "frontend/menu_screens.h"
#include "frontend/options_page.h"
#include "frontend/page_style.h"
#include "frontend/pages.h"
#include "frontend/question_page.h"
#include "frontend/web_link.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "platform/system.h"

namespace {

// Three paragraphs; each one's first line starts with a blank.
const char* const STORY[] = {
    " The alien fleet came out of the dark, and its bombers now pound our home world.",
    "Cities burn. The orbital base is the last one standing, and you are its last",
    "hope: the pilot of the best-armed fighter that ever left its hangars.",
    " The invaders are many and they never fall back. Wave after wave they dive at",
    "the base, and at every twentieth level one of their bosses comes in person",
    "to finish the work. Five episodes of war stand between the fleet and victory:",
    "hold the line through all of them.",
    " Fly your fighter with the keyboard, the mouse or a joystick. Your tanks run",
    "dry fast, so take fuel at the fuel stations that drift into the field.",
};

const char* const CREDITS[] = {
    "Design and programming - The Kelvane developers",
    "Graphics, sound and music - The Kelvane developers",
};

// Seven lines from y 400 in steps of 30 put the last at 580; more rows would run down towards the
// buttons at 670.
const char* const CONTROLS[] = {
    "fly left - Left Arrow on keyboard,Left mouse move,Left arrow on joystick",
    "fly right - Right Arrow on keyboard,Right mouse move,Right arrow on joystick ",
    "fly up - Up Arrow on keyboard,Up mouse move,Up arrow on joystick",
    "fly down - Down Arrow on keyboard,Down mouse move,Down arrow on joystick",
    "primary fire - Space bar,Left mouse click, button1 at joystick",
    "secondary fire - CTRL key,Right mouse click, button2 at joystick",
    "change secondary weapon - Z key, mouse wheel, button3 at joystick",
};

// To be called before the page's other pictures are added: they draw in list order, and this one
// is opaque over the whole page, so it would hide a picture added earlier.
void addFullPicture(MenuScreen& screen, const char* frameList) {
  addPicture(screen.pictures, frameList, BLEND_OPAQUE, KIND_PICTURE, 0, 0, PAGE_WIDTH, PAGE_HEIGHT, PICTURE_WHITE);
}

// Both help pages: the background and the page number first, and the same
// three buttons last; there are two pages, so Prev and Next both turn.
MenuScreen& beginHelpPage(int id, const char* pageNumber) {
  // The id must be one that screenFor knows, as both help ids are, because beginPage returns null
  // for other values.
  MenuScreen& screen = *beginPage(id);
  addFullPicture(screen, "main_background2.int");
  addText(screen, pageNumber, 750, 50, 25, HEADING_YELLOW, ALIGN_CENTRE, 0);
  return screen;
}

// Lines of text 30 units apart, from y down.
template <size_t N>
void addLines(MenuScreen& screen, const char* const (&lines)[N], float x, float y) {
  // N comes from the array itself, so there is no count to keep in step, but the page needs the
  // room: the nine STORY lines from 190 end at 430, and the CREDITS heading stands at 490.
  for (const char* line : lines) {
    addText(screen, line, x, y, 20, LABEL_MINT, ALIGN_LEFT, 0);
    y += 30;
  }
}

// otherPage rebuilds the other help page and clears only that screen, so the text whose callback
// is running stays alive on this one.
void addPageTurns(MenuScreen& screen, TextCallback otherPage) {
  addText(screen, "Prev", 500, 670, 25, BUTTON_GREEN, ALIGN_CENTRE, 0, otherPage);
  addText(screen, "Next", 600, 670, 25, BUTTON_GREEN, ALIGN_CENTRE, 0, otherPage);
  addText(screen, "Back", 780, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<backToMainMenu>)->isDefault = true;
}

}  // namespace

// Builds the menu anew at each call, which is what brings Continue in line with gameInProgress; a
// menu built earlier would keep its old button.
void showMainMenu() {
  MenuScreen& screen = *beginPage(SCREEN_MAIN_MENU);
  addFullPicture(screen, "main_background.int");
  // Without a game Continue is a plain dimmed label with no callback, and then no text of the page
  // is the default.
  if (gameInProgress)
    addText(screen, "Continue", 845, 89, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<resumeGame>)->isDefault = true;
  else
    addText(screen, "Continue", 845, 89, 36, DIMMED_WHITE, ALIGN_CENTRE, 0);
  // pressText turns an action that takes nothing into the TextCallback a button needs, so each
  // entry just names its action.
  addText(screen, "New Game", 845, 192, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<openEpisodeChoice>);
  addText(screen, "Setup", 845, 292, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<openOptions>);
  addText(screen, "Top10", 845, 392, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<openHighScores>);
  addText(screen, "Help", 845, 489, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<showHelpPage1>);
  addText(screen, "Exit", 845, 589, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<showQuitConfirm>);
  addText(screen, webLinkAddress, 310, 658, 25, BUTTON_GREEN, ALIGN_CENTRE, 1, pressText<openWebLink>);
}

void openOptions() { showOptions(); }
void openHighScores() { showHighScores(); }

// The question has a screen of its own, so the main menu keeps its widgets and is drawn beneath.
// No rebuilds the menu, which also makes it the current page again.
void showQuitConfirm() {
  showQuestion(SCREEN_QUIT, &mainMenuScreen, "Do you really want to quit", "the game ?", pressText<quitGame>,
               pressText<backToMainMenu>);
}

void quitGame() {
  // The shutdown comes first because the process ends on the next line.
  application.shutdown();
  platform::exitProcess(0);
}

void showHelpPage1() {
  MenuScreen& screen = beginHelpPage(SCREEN_HELP_1, "Page 1 of 2");
  addText(screen, "STORY", 80, 150, 25, HEADING_YELLOW, ALIGN_LEFT, 0);
  addLines(screen, STORY, 80, 190);
  addText(screen, "CREDITS", 80, 490, 25, HEADING_YELLOW, ALIGN_LEFT, 0);
  addLines(screen, CREDITS, 80, 530);
  addPageTurns(screen, pressText<showHelpPage2>);
}

void showHelpPage2() {
  MenuScreen& screen = beginHelpPage(SCREEN_HELP_2, "Page 2 of 2");
  addText(screen, "CONTROLS", 70, 370, 20, HEADING_YELLOW, ALIGN_LEFT, 0);
  addLines(screen, CONTROLS, 70, 400);
  addPageTurns(screen, pressText<showHelpPage1>);
}
