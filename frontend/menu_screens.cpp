/*
 * Holds the screens and the steps that switch between them. A page builder calls beginPage, which
 * makes its id current and empties its screen, then fills that screen through addPicture and
 * addText. Which page is shown rests on two shared values, `currentScreen` and `menuActive`, and
 * resumeGame resets both. The screens are globals, so a dialog can keep a plain pointer to the one
 * beneath it.
 */
#include "frontend/menu_screens.h"

#include "frontend/pages.h"
#include "game/game_state.h"

MenuScreen mainMenuScreen;
MenuScreen optionsScreen;
MenuScreen helpPage1Screen;
MenuScreen helpPage2Screen;
MenuScreen highScoresScreen;
MenuScreen cancelGameScreen;
MenuScreen quitScreen;
MenuScreen nameEntryScreen;
MenuScreen episodeDoneScreen;
MenuScreen episodeChoiceScreen;
MenuScreen episodeLockedScreen;
MenuScreen gameWonScreen;

MenuScreen* screenFor(int id) {
  switch (id) {
    case SCREEN_MAIN_MENU: return &mainMenuScreen;
    case SCREEN_OPTIONS: return &optionsScreen;
    case SCREEN_HELP_1: return &helpPage1Screen;
    case SCREEN_HELP_2: return &helpPage2Screen;
    case SCREEN_HIGH_SCORES: return &highScoresScreen;
    case SCREEN_CANCEL_GAME: return &cancelGameScreen;
    case SCREEN_QUIT: return &quitScreen;
    case SCREEN_NAME_ENTRY: return &nameEntryScreen;
    case SCREEN_EPISODE_DONE: return &episodeDoneScreen;
    case SCREEN_EPISODE_CHOICE: return &episodeChoiceScreen;
    case SCREEN_EPISODE_LOCKED: return &episodeLockedScreen;
    case SCREEN_GAME_WON: return &gameWonScreen;
    default: return nullptr;
  }
}

MenuScreen* beginPage(int id) {
  currentScreen = id;
  MenuScreen* screen = screenFor(id);
  if (screen) {
    screen->skipNextUpdate = true;
    screen->clear();
    // Has to follow clear(), which sets the flag to false.
    screen->active = true;
  }
  // The two dialogs leave `menuActive` as they found it.
  if (id != SCREEN_CANCEL_GAME && id != SCREEN_QUIT) menuActive = 1;
  return screen;
}

ImageWidget* addPicture(std::vector<std::unique_ptr<ImageWidget>>& list, const std::string& frameList,
                        BlendMode blend, WidgetKind kind, int x, int y, int width, int height, uint32_t colour,
                        WidgetCallback onClick) {
  auto widget = std::make_unique<ImageWidget>();
  widget->load(frameList, blend, kind, WIDGET_MIP_FILTER, WIDGET_MIN_FILTER, WIDGET_MAG_FILTER);
  widget->place(x, y, width, height, 0, colour);
  if (onClick) widget->setOnClick(onClick);
  list.push_back(std::move(widget));
  // The list owns the widget; the pointer holds until the list is cleared. Later additions do not
  // move the widget, since the list stores only pointers.
  return list.back().get();
}

TextWidget* addText(MenuScreen& screen, const std::string& text, float x, float y, float size, const Color& colour,
                    int alignment, float shadowOffset, TextCallback onClick) {
  screen.texts.push_back(std::make_unique<TextWidget>(text, x, y, 0, size, size, colour.r, colour.g, colour.b,
                                                      colour.a, alignment, shadowOffset, &font));
  if (onClick) screen.texts.back()->setOnClick(onClick);
  return screen.texts.back().get();
}

// Leaves the pages and `gameInProgress` alone. With SCREEN_NONE screenFor gives null, so a page
// still in its update does not run its per-frame callback.
void resumeGame() {
  currentScreen = SCREEN_NONE;
  menuActive = 0;
}

void backToMainMenu() { showMainMenu(); }
