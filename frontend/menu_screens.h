#pragma once
// The twelve pages of the front end, one global MenuScreen each, the ids that
// `currentScreen` holds, and the steps every page builder starts with.

#include <cstdint>
#include <string>

#include "frontend/menu_screen.h"

enum ScreenId : int {
  SCREEN_NONE = 0,  // no menu: the game runs
  SCREEN_MAIN_MENU = 1,
  SCREEN_OPTIONS = 2,
  SCREEN_HELP_1 = 3,
  SCREEN_HELP_2 = 5,
  SCREEN_HIGH_SCORES = 10,
  SCREEN_CANCEL_GAME = 14,
  SCREEN_QUIT = 17,
  SCREEN_NAME_ENTRY = 19,
  SCREEN_EPISODE_DONE = 24,
  SCREEN_EPISODE_CHOICE = 25,
  SCREEN_EPISODE_LOCKED = 26,
  SCREEN_GAME_WON = 27,
};

extern MenuScreen mainMenuScreen;
extern MenuScreen optionsScreen;
extern MenuScreen helpPage1Screen;
extern MenuScreen helpPage2Screen;
extern MenuScreen highScoresScreen;
extern MenuScreen cancelGameScreen;
extern MenuScreen quitScreen;
extern MenuScreen nameEntryScreen;
extern MenuScreen episodeDoneScreen;
extern MenuScreen episodeChoiceScreen;
extern MenuScreen episodeLockedScreen;
extern MenuScreen gameWonScreen;

// The screen of a page id; none for SCREEN_NONE and the unused values.
MenuScreen* screenFor(int id);
// Calls `action` on each of the twelve screens in id order.
template <typename Action>
void forEachScreen(Action action);

// The builder's first steps: `currentScreen` = id, the page cleared, marked
// active and set to skip its next update (so the click that opened it cannot
// act on it), and `menuActive` = 1 except for the two dialogs opened over a
// shown page (cancel game, quit). Returns the page's screen, or none for an
// id without one.
MenuScreen* beginPage(int id);

// A picture widget built in the builders' order (construct, load, place,
// callback) with the usual filters and appended to `list`.
ImageWidget* addPicture(std::vector<std::unique_ptr<ImageWidget>>& list, const std::string& frameList,
                        BlendMode blend, WidgetKind kind, int x, int y, int width, int height, uint32_t colour,
                        WidgetCallback onClick = nullptr);
// A text in the shared font appended to the screen's texts; with a callback
// it is a button.
TextWidget* addText(MenuScreen& screen, const std::string& text, float x, float y, float size, const Color& colour,
                    int alignment, float shadowOffset, TextCallback onClick = nullptr);

// Back to the game where it was.
void resumeGame();
// The main menu, rebuilt.
void backToMainMenu();

template <typename Action>
void forEachScreen(Action action) {
  for (MenuScreen* s : {&mainMenuScreen, &optionsScreen, &helpPage1Screen, &helpPage2Screen, &highScoresScreen,
                        &cancelGameScreen, &quitScreen, &nameEntryScreen, &episodeDoneScreen, &episodeChoiceScreen,
                        &episodeLockedScreen, &gameWonScreen})
    action(*s);
}
