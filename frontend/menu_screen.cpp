#include "frontend/menu_screen.h"

#include "game/game_state.h"

MenuScreen mainMenuScreen, optionsScreen, helpPage1Screen, helpPage2Screen, highScoresScreen, cancelGameScreen,
    quitScreen, nameEntryScreen, episodeDoneScreen, episodeChoiceScreen, episodeLockedScreen, gameWonScreen;

MenuScreen* const allMenuScreens[MENU_SCREEN_COUNT] = {
    &mainMenuScreen,   &optionsScreen, &helpPage1Screen, &helpPage2Screen,   &highScoresScreen,   &cancelGameScreen,
    &quitScreen,       &nameEntryScreen, &episodeDoneScreen, &episodeChoiceScreen, &episodeLockedScreen, &gameWonScreen,
};

void MenuScreen::update(int, int, float, bool, bool) {
  if (skipNextUpdate) {
    skipNextUpdate = false;
    return;
  }
  if (menuActive == 1 && onFrame) onFrame(*this);
}

void MenuScreen::draw(platform::Device*) {}

void MenuScreen::clear() {}

void MenuScreen::reloadTextures() {}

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

void beginScreen(MenuScreen& screen, ScreenId id, bool fullPage) {
  currentScreen = id;
  screen.skipNextUpdate = true;
  screen.clear();
  screen.active = true;
  if (fullPage) menuActive = 1;
}

void resumeGame() {
  currentScreen = SCREEN_NONE;
  menuActive = 0;
}
