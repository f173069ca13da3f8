#pragma once
// The colours the pages are drawn in.

#include <cstdint>

#include "engine/color.h"

inline constexpr Color MENU_BUTTON_GREEN{50, 255, 50, 255};
inline constexpr Color MENU_LABEL_MINT{100, 250, 180, 255};
// The tint of every page picture: none.
inline constexpr uint32_t MENU_PICTURE_WHITE = 0xFFFFFFFF;
