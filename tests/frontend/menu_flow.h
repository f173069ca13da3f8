#pragma once
// The pointer, clicks and keys of a person at the menus, on the frame driver.

#include "frontend/image_widget.h"
#include "frontend/menu_screens.h"
#include "frontend/text_widget.h"
#include "game/game_state.h"
#include "tests/game/frame_driver_fixture.h"

namespace menu_flow {

// Moves the pointer to a spot of the virtual screen; the next frame sees it there.
inline void pointAt(game_test::FrameDriver& driver, int x, int y) {
  driver.moveMouse(x - cursorWidget.x, y - cursorWidget.y);
  driver.step();
}

// Onto the middle of a text button.
inline void pointAt(game_test::FrameDriver& driver, const TextWidget& button) {
  pointAt(driver, static_cast<int>(button.position.x + (button.alignment == ALIGN_LEFT ? button.width / 2 : 0)),
          static_cast<int>(button.position.y + button.height / 2));
}

// A text button takes a click only once the last one's cooldown ran out.
inline void waitForCooldown(game_test::FrameDriver& driver) {
  driver.runUntil([] { return clickCooldown <= 0; }, 40);
}

// Pressed in one frame, released in the next: the release is the click.
inline void click(game_test::FrameDriver& driver) {
  driver.setMouseButton(0, true);
  driver.step();
  driver.setMouseButton(0, false);
  driver.step();
}

inline void clickButton(game_test::FrameDriver& driver, const TextWidget& button) {
  waitForCooldown(driver);
  pointAt(driver, button);
  click(driver);
}

// Held for one frame.
inline void pressKey(game_test::FrameDriver& driver, int key) {
  driver.holdKey(key);
  driver.step();
  driver.releaseKey(key);
}

// The text of a screen that reads exactly so, or null.
inline TextWidget* findText(MenuScreen& screen, const std::string& text) {
  for (auto& t : screen.texts)
    if (t->text == text) return t.get();
  return nullptr;
}

}  // namespace menu_flow
