#pragma once
// The nine sprites of the head-up display in `hudSprites`, by index: the
// panels first, then the bars and icons drawn over them.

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
