#pragma once
// The nine sprites of the head-up display in `hudSprites`, by index: the
// panels first, then the bars and icons drawn over them.

#include "platform/graphics.h"

enum HudSprite : int {
  HUD_LEFT_PANEL = 0,
  HUD_RIGHT_PANEL = 1,
  HUD_FUEL_BAR = 2,
  HUD_ENERGY_BAR = 3,
  HUD_BOSS_BAR = 4,
  HUD_LIVES_ICON = 5,
  HUD_ROCKET_ICON = 6,  // one per rocket kind: 6, 7 and 8
  HUD_SPRITE_COUNT = 9,
};

// Every sprite of `hudSprites` in index order. The two panels, the largest
// and never changing, are copied from a picture of them made once, with the
// same pixels as their own draws.
void drawHudSprites(platform::Device* device);
// The panels' picture goes before a device reset and with the device; it is
// made again at the next draw.
void releaseHudPictures();
