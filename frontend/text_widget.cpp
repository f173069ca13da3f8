/*
 * Lays out, animates and draws one line of bitmap text that can act as a button. The layout values
 * (position, size, height, colour) stay put, while update moves a drawn copy of them toward the
 * hover look or back to rest, and draw places the text by that copy alone. A set has to come
 * first: it makes both copies equal and measures the width that the hit box needs.
 */
#include "frontend/text_widget.h"

#include <algorithm>

#include "engine/screen_sprite.h"
#include "engine/utilities.h"
#include "frontend/image_widget.h"
#include "game/game_state.h"
#include "platform/system.h"

void TextWidget::set(const std::string& text_, float x, float y, float z, float size_, float height_, float r,
                     float g, float b, float a, int alignment_, float shadowOffset_, BitmapFont* font_) {
  visible = true;
  text = text_.substr(0, TEXT_WIDGET_LIMIT);
  position = Vec3(x, y, z);
  drawnPosition = position;
  size = size_;
  height = height_;
  drawnSize = size;
  drawnHeight = height;
  colour.set(r, g, b, a);
  drawnColour = colour;
  alignment = alignment_;
  shadowOffset = shadowOffset_;
  font = font_;
  // Measured once, from the shortened text. Without a font the width is 0, and the strict hit box
  // then contains no point.
  width = font ? font->measure(text, size) : 0;
  hovered = false;
  isDefault = false;
  // This drops an earlier callback, so setOnClick has to follow set.
  onClick = nullptr;
}

// Tests the layout box, not the grown one, so hovering cannot change its own result. Centred text
// at x 320 with width 100 is hit for 270 < px < 370. The pointer must be in the same unscaled
// units as position, since the GUI scale is applied only in draw.
bool TextWidget::inHitBox(int px, int py) const {
  const float fx = static_cast<float>(px), fy = static_cast<float>(py);
  const float x = position.x, y = position.y;
  bool across = false;
  if (alignment == ALIGN_LEFT)
    across = x < fx && fx < x + width;
  else if (alignment == ALIGN_CENTRE)
    across = x - width / 2 < fx && fx < x + width / 2;
  else if (alignment == ALIGN_RIGHT)
    across = x - width < fx && fx < x;
  return across && y < fy && fy < y + height;
}

void TextWidget::update(int px, int py, float dt, bool clicked) {
  if (!visible) return;
  drawnColour = colour;
  const bool inBox = inHitBox(px, py);
  if (onClick && clickCooldown <= 0 &&
      ((isDefault && isKeyDown(platform::KEY_ENTER)) || (clicked && inBox))) {
    clickCooldown = CLICK_COOLDOWN;
    playMenuClick();
    // The callback may delete this widget: nothing of it is touched after.
    onClick(this);
    return;
  }
  // A label without a callback never lights up.
  hovered = inBox && !clicked && onClick;
  if (hovered) {
    drawnColour.set(150, 255, 150, 255);
    // Size is tested before the step, so the last step may pass the limit a little. With size 20
    // and dt 0.02 it grows by 1 a frame up to about 23, while x moves left by 0.5 a frame, half
    // the growth.
    if (size * TEXT_HOVER_GROWTH > drawnSize) {
      drawnSize += TEXT_GROW_SPEED * dt;
      drawnPosition.x -= TEXT_SHIFT_SPEED * dt;
    }
    if (height * TEXT_HOVER_GROWTH > drawnHeight) {
      drawnHeight += TEXT_GROW_SPEED * dt;
      drawnPosition.y -= TEXT_SHIFT_SPEED * dt;
    }
    return;
  }
  if (drawnSize > size) drawnSize -= TEXT_GROW_SPEED * dt;
  if (drawnHeight > height) drawnHeight -= TEXT_GROW_SPEED * dt;
  drawnSize = std::max(drawnSize, size);
  drawnHeight = std::max(drawnHeight, height);
  // Hovering only moves the text left and up, so capping at the layout position ends the way back
  // exactly there.
  drawnPosition.x = std::min(drawnPosition.x + TEXT_SHIFT_SPEED * dt, position.x);
  drawnPosition.y = std::min(drawnPosition.y + TEXT_SHIFT_SPEED * dt, position.y);
}

void TextWidget::draw(platform::Device* device) {
  if (!visible || !device || !font) return;
  device->setRenderState(platform::RS_ZWRITEENABLE, 0);
  device->setRenderState(platform::RS_ZENABLE, 0);
  device->setRenderState(platform::RS_FOGENABLE, 0);
  device->setRenderState(platform::RS_LIGHTING, 0);
  device->setTextureStageState(0, platform::TSS_MINFILTER, platform::TEXF_LINEAR);
  device->setTextureStageState(0, platform::TSS_MAGFILTER, platform::TEXF_LINEAR);
  font->drawAligned(text, drawnPosition.x * guiScaleX, drawnPosition.y * guiScaleY, drawnPosition.z,
                    guiScaleX * drawnSize, guiScaleY * drawnHeight, drawnColour.r, drawnColour.g, drawnColour.b,
                    drawnColour.a, platform::BLEND_SRCALPHA, platform::BLEND_INVSRCALPHA, device, alignment,
                    shadowOffset);
  // Fog, lighting and the filters stay as set above; only blending and the two depth states are
  // changed again.
  device->setRenderState(platform::RS_ALPHABLENDENABLE, 0);
  device->setRenderState(platform::RS_ZWRITEENABLE, 1);
  device->setRenderState(platform::RS_ZENABLE, 1);
}
