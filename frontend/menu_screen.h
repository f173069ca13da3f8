#pragma once
// One page of the front end and the switching between pages. Which page is
// shown is `currentScreen`; whether the menus run at all is `menuActive`.
// The pages hold no widgets yet: an update only honours the skip flag and
// runs the page's per-frame callback.

#include "platform/graphics.h"

// The values of `currentScreen`; the numbers are fixed, the gaps unused.
enum ScreenId : int {
  SCREEN_NONE = 0,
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

class MenuScreen;
using ScreenCallback = void (*)(MenuScreen& screen);

class MenuScreen {
 public:
  void update(int pointerX, int pointerY, float dt, bool down, bool clicked);
  void draw(platform::Device* device);
  void clear();
  void reloadTextures();
  void setOnFrame(ScreenCallback callback) { onFrame = callback; }

  MenuScreen* underlay = nullptr;
  bool active = true;
  // The first update after a page is built does nothing, so the click or key
  // that built it cannot act on the new page.
  bool skipNextUpdate = true;
  ScreenCallback onFrame = nullptr;
};

extern MenuScreen mainMenuScreen, optionsScreen, helpPage1Screen, helpPage2Screen, highScoresScreen,
    cancelGameScreen, quitScreen, nameEntryScreen, episodeDoneScreen, episodeChoiceScreen, episodeLockedScreen,
    gameWonScreen;

// The twelve pages in id order, for the restore and the tear-down.
inline constexpr int MENU_SCREEN_COUNT = 12;
extern MenuScreen* const allMenuScreens[MENU_SCREEN_COUNT];

// The page of an id; null for SCREEN_NONE and ids no page has.
MenuScreen* screenFor(int id);

// The first steps every page builder takes: the page becomes current, skips
// its next update, is emptied and marked active; full pages (not the two
// dialogs) also switch the menus on.
void beginScreen(MenuScreen& screen, ScreenId id, bool fullPage);

// Continue: back to the game where it was.
void resumeGame();
