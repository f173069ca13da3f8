// The head-up display's sprites drawn, the panels through their picture.

#include "game/hud_sprites.h"

#include <span>

#include "game/object_lists.h"

namespace {
ScreenSpritePicture panelPicture;
// 1 + 1 = 2; this holds only while the panels keep the lowest indices.
constexpr size_t PANEL_COUNT = HUD_RIGHT_PANEL + 1;
}  // namespace

void drawHudSprites(platform::Device* device) {
  // A span of two over a shorter list would run past its end.
  if (hudSprites.size() < PANEL_COUNT) {
    for (ScreenSprite& sprite : hudSprites) sprite.draw(device);
    return;
  }
  panelPicture.draw(std::span<ScreenSprite>(hudSprites.data(), PANEL_COUNT), device);
  // Starts at 2, after the panels, so the bars and icons land on top of them.
  for (size_t i = PANEL_COUNT; i < hudSprites.size(); ++i) hudSprites[i].draw(device);
}

void releaseHudPictures() { panelPicture.release(); }
