#pragma once
// One page of the front end: owns the widgets it shows, updates them from the
// pointer and keyboard once per frame, draws them, and can draw another
// screen beneath itself (a dialog over the page it came from).

#include <array>
#include <memory>
#include <vector>

#include "frontend/edit_widget.h"
#include "frontend/image_widget.h"
#include "frontend/slider_widget.h"
#include "frontend/text_widget.h"

inline constexpr int RADIO_GROUP_COUNT = 5;

class MenuScreen;
using ScreenCallback = void (*)(MenuScreen*);

class MenuScreen {
 public:
  // Steps through the widgets in a fixed order. A callback may rebuild this
  // page or clear every page: the lists are walked by index and their size
  // read again after each widget, so the update goes on with what they hold.
  void update(int px, int py, float dt, bool down, bool clicked);
  // The underlay first, then the widgets; marks the screen active.
  void draw(platform::Device* device);
  // Deletes every widget and clears `active`; underlay and callback stay.
  void clear();
  void reloadTextures();
  void setOnFrame(ScreenCallback callback) { onFrame = callback; }

  // List order is the builder's order: it fixes the order of update and draw,
  // and callbacks find widgets by their place counted from the end.
  std::vector<std::unique_ptr<ImageWidget>> pictures;
  std::vector<std::unique_ptr<TextWidget>> texts;
  std::vector<std::unique_ptr<EditWidget>> editBoxes;
  std::array<std::vector<std::unique_ptr<ImageWidget>>, RADIO_GROUP_COUNT> radioGroups;
  std::vector<std::unique_ptr<SliderWidget>> sliders;
  MenuScreen* underlay = nullptr;
  bool active = true;
  bool skipNextUpdate = true;
  ScreenCallback onFrame = nullptr;

 private:
  void keepRadioGroupsExclusive();
  void moveFocusOnTab();
};
