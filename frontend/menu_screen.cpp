/*
 * Runs one page frame by frame. An update goes through the widgets, then settles radio groups and
 * edit-box focus from the flags those updates left, and ends with the page's own callback if the
 * page is still shown. Widget callbacks may clear or rebuild pages midway, so the update walks its
 * lists by index. Drawing goes from the underlay up through pictures to sliders.
 */
#include "frontend/menu_screen.h"

#include "engine/utilities.h"
#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "platform/system.h"

namespace {

template <typename List>
void updateEach(List& list, int px, int py, float dt, bool clicked) {
  for (size_t i = 0; i < list.size(); ++i) list[i]->update(px, py, dt, clicked);
}

template <typename List>
void drawEach(List& list, platform::Device* device) {
  for (auto& widget : list) widget->draw(device);
}

template <typename List>
void reloadEach(List& list) {
  for (auto& widget : list) widget->reloadTextures();
}

}  // namespace

void MenuScreen::update(int px, int py, float dt, bool down, bool clicked) {
  if (skipNextUpdate) {
    skipNextUpdate = false;
    return;
  }
  // clear() drops `active`, so the walk ends when a callback only cleared this page; after a
  // rebuild beginPage has set it again and the walk goes on.
  for (size_t i = 0; i < texts.size() && active; ++i) texts[i]->update(px, py, dt, clicked);
  for (auto& group : radioGroups) updateEach(group, px, py, dt, clicked);
  for (size_t i = 0; i < sliders.size(); ++i) sliders[i]->update(px, py, dt, down, clicked);
  keepRadioGroupsExclusive();
  updateEach(pictures, px, py, dt, clicked);
  updateEach(editBoxes, px, py, dt, clicked);
  for (size_t i = 0; i < editBoxes.size(); ++i) {
    if (!editBoxes[i]->justClicked) continue;
    for (size_t j = 0; j < editBoxes.size(); ++j)
      if (j != i) editBoxes[j]->focused = false;
  }
  moveFocusOnTab();
  // A widget may have left this page in this update: its per-frame callback
  // then belongs to a page no longer shown.
  if (menuActive == 1 && onFrame && screenFor(currentScreen) == this) onFrame(this);
}

// Must follow the update of the radio groups, whose `changed` flags it reads. The changed widget
// is left alone; the others in its group lose both selection and picture, and other groups are
// untouched.
void MenuScreen::keepRadioGroupsExclusive() {
  for (auto& group : radioGroups) {
    for (size_t i = 0; i < group.size(); ++i) {
      if (!group[i]->changed) continue;
      for (size_t j = 0; j < group.size(); ++j) {
        if (j == i) continue;
        ImageWidget& other = *group[j];
        other.selected = false;
        other.load("radio_free.int", BLEND_ALPHA, KIND_RADIO, WIDGET_MIP_FILTER, WIDGET_MIN_FILTER,
                   WIDGET_MAG_FILTER);
      }
    }
  }
}

void MenuScreen::moveFocusOnTab() {
  if (!isKeyDown(platform::KEY_TAB) || clickCooldown > 0 || editBoxes.size() < 2) return;
  // Keeps a held Tab from moving the focus on every update.
  clickCooldown = CLICK_COOLDOWN;
  for (size_t i = 0; i < editBoxes.size(); ++i) {
    if (!editBoxes[i]->focused) continue;
    editBoxes[i]->focused = false;
    // The modulus wraps the last box to the first: of two boxes, 1 leads to (1 + 1) % 2 = 0.
    // Without the return the loop would meet the newly focused box and move on again.
    editBoxes[(i + 1) % editBoxes.size()]->focused = true;
    return;
  }
}

void MenuScreen::draw(platform::Device* device) {
  active = true;
  if (!device) return;
  if (underlay && underlay != this) underlay->draw(device);
  drawEach(pictures, device);
  for (auto& group : radioGroups) drawEach(group, device);
  drawEach(texts, device);
  drawEach(editBoxes, device);
  drawEach(sliders, device);
}

void MenuScreen::clear() {
  // SliderWidget::update compares this count around its callback to learn that it may have been
  // deleted.
  ++screenClearCount;
  pictures.clear();
  texts.clear();
  editBoxes.clear();
  for (auto& group : radioGroups) group.clear();
  sliders.clear();
  active = false;
}

void MenuScreen::reloadTextures() {
  reloadEach(pictures);
  reloadEach(editBoxes);
  for (auto& group : radioGroups) reloadEach(group);
  reloadEach(sliders);
}
