// The frame while a menu screen is shown: the pointer, the current screen,
// Escape back to a running game, music and started sounds.

#include "engine/music_player.h"
#include "engine/utilities.h"
#include "frontend/image_widget.h"
#include "frontend/menu_screens.h"
#include "game/frame_steps.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "platform/system.h"
#include "shell/input_devices.h"
#include "shell/options.h"

using namespace platform;

namespace {

// The pointer stays inside the 1000 x 750 virtual screen with a margin.
constexpr int CURSOR_MIN = 10, CURSOR_MAX_X = 990, CURSOR_MAX_Y = 740;

void moveCursor() {
  cursorWidget.x += mouseState.x;
  cursorWidget.y += mouseState.y;
  if (cursorWidget.x < CURSOR_MIN) cursorWidget.x = CURSOR_MIN;
  if (cursorWidget.y < CURSOR_MIN) cursorWidget.y = CURSOR_MIN;
  if (cursorWidget.x > CURSOR_MAX_X) cursorWidget.x = CURSOR_MAX_X;
  if (cursorWidget.y > CURSOR_MAX_Y) cursorWidget.y = CURSOR_MAX_Y;
}

}  // namespace

void GameApplication::updateMenus() {
  const float dt = clampFrameTime(elapsed);
  readMouseButtons();
  moveCursor();
  cursorWidget.update(10000, 10000, dt, false);
  if (MenuScreen* screen = screenFor(currentScreen))
    screen->update(cursorWidget.x, cursorWidget.y, dt, mouseDown, mouseClicked);
  clickCooldown -= dt;
  if (isKeyDown(KEY_ESCAPE) && clickCooldown <= 0 && gameInProgress) {
    menuActive = 0;
    clickCooldown = CLICK_COOLDOWN;
    // Leaving the options, or the cancel-game question over them, this way
    // undoes what was changed there (the skill level above all).
    if (currentScreen == SCREEN_OPTIONS || currentScreen == SCREEN_CANCEL_GAME) options = optionsBackup;
  }
  keepMusicPlaying();
  pruneStartedSounds(false);
  endButtonHistory();
}

void GameApplication::renderMenus() {
  if (MenuScreen* screen = screenFor(currentScreen)) screen->draw(device);
  cursorWidget.draw(device);
}
