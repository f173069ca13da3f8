#pragma once
// What the menu pages share in their look: the text colours, the white of
// every picture, and buttons that call a plain page action.

#include <cstdint>

#include "engine/color.h"
#include "frontend/image_widget.h"
#include "frontend/text_widget.h"

inline constexpr Color BUTTON_GREEN{50, 255, 50, 255};
inline constexpr Color LABEL_MINT{100, 250, 180, 255};
inline constexpr Color HEADING_YELLOW{255, 255, 100, 255};
// A label in place of a button that cannot be used now.
inline constexpr Color DIMMED_WHITE{255, 255, 255, 100};
inline constexpr uint32_t PICTURE_WHITE = 0xFFFFFFFF;

// The whole 1000 x 750 virtual screen.
inline constexpr int PAGE_WIDTH = 1000, PAGE_HEIGHT = 750;

// A text button's callback that runs a page action taking nothing.
template <void (*Action)()>
void pressText(TextWidget*) {
  Action();
}
// The same for picture buttons, check boxes and radio buttons.
template <void (*Action)()>
void pressPicture(ImageWidget*) {
  Action();
}
