#pragma once
// The pages driven through the whole game's menu frame: finding a page's
// widgets by what they show, and pressing them with the pointer as a player
// would (a text button only once the click cooldown has run out).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "tests/game/frame_driver_fixture.h"

namespace page_test {

using game_test::FrameDriver;

inline MenuScreen& shownScreen() {
  MenuScreen* screen = screenFor(currentScreen);
  EXPECT_NE(screen, nullptr) << "no page shown";
  return screen ? *screen : mainMenuScreen;
}

// The text of the shown page that reads so, or null.
inline TextWidget* findText(const std::string& content, MenuScreen& screen = shownScreen()) {
  for (auto& t : screen.texts)
    if (t->text == content) return t.get();
  return nullptr;
}

inline std::vector<std::string> textsOf(const MenuScreen& screen) {
  std::vector<std::string> out;
  for (auto& t : screen.texts) out.push_back(t->text);
  return out;
}

// The middle of a text's hit box.
inline void pointAtText(FrameDriver& driver, const TextWidget& t) {
  const float middle = t.alignment == ALIGN_LEFT ? t.position.x + t.width / 2 : t.position.x;
  driver.pointAt(static_cast<int>(middle), static_cast<int>(t.position.y + t.height / 2));
}

// Waits out the click cooldown, then clicks the text button of the shown page.
inline void press(FrameDriver& driver, const std::string& caption) {
  TextWidget* t = findText(caption);
  ASSERT_NE(t, nullptr) << "no \"" << caption << "\" on page " << currentScreen;
  ASSERT_TRUE(driver.runUntil([] { return clickCooldown <= 0; }, 30));
  pointAtText(driver, *t);
  driver.click();
}

// Enter held until the shown page changes (at most a second).
inline void pressEnter(FrameDriver& driver) {
  const int before = currentScreen;
  driver.holdKey(platform::KEY_ENTER);
  driver.runUntil([before] { return currentScreen != before; }, 50);
  driver.releaseKey(platform::KEY_ENTER);
}

inline void clickPicture(FrameDriver& driver, const ImageWidget& w) {
  driver.clickAt(w.x + w.width / 2, w.y + w.height / 2);
}

// A slider's knob taken and dragged to pointer x, then let go.
inline void drag(FrameDriver& driver, const SliderWidget& knob, int toX) {
  driver.pointAt(knob.x + knob.width / 2, knob.y + knob.height / 2);
  driver.setMouseButton(0, true);
  driver.step();
  driver.pointAt(toX, knob.y + knob.height / 2);
  driver.setMouseButton(0, false);
  driver.step();
}

}  // namespace page_test
