/*
 * Turns pointer movement into a value between two ends of a track. Each update first hands the
 * slider to its callback, then settles the state, moves a held knob and works the value out from
 * its position.
 */
#include "frontend/slider_widget.h"

namespace {

// The knob's tint while the pointer is over it.
constexpr WidgetColour KNOB_HOT = {1.0f, 30 / 255.0f, 30 / 255.0f, 1.0f};

}  // namespace

void SliderWidget::setRange(float min, float max, float startValue) {
  minX = min;
  maxX = max;
  value = startValue;
}

void SliderWidget::setValue(float newValue) {
  value = newValue;
  x = static_cast<int>(minX + (maxX - minX) * value - width / 2);
}

void SliderWidget::update(int px, int py, float dt, bool down, bool clicked) {
  if (!visible) return;
  if (onClick) {
    const uint32_t clears = screenClearCount;
    onClick(this);
    // The callback cleared a screen: this slider may be gone.
    if (clears != screenClearCount) return;
  }
  const bool in = inside(px, py);
  drawnColour = in ? KNOB_HOT : baseColour;
  // The track is never told of a click, so only the knob reacts.
  track.update(px, py, dt, false);

  if (in && state != WIDGET_PRESSED && !down && state != WIDGET_HOVER) enterState(WIDGET_HOVER);
  if (in && state != WIDGET_PRESSED && down) enterState(WIDGET_PRESSED);
  // A held knob stays held when the pointer leaves it; only this click frees it.
  if (state == WIDGET_PRESSED && clicked) enterState(WIDGET_IDLE);
  if (outside(px, py) && state != WIDGET_IDLE && state != WIDGET_PRESSED) enterState(WIDGET_IDLE);

  if (state == WIDGET_PRESSED) {
    const float pointer = static_cast<float>(px);
    if (minX < pointer && pointer < maxX)
      x = px - width / 2;
    else if (pointer > maxX)
      x = static_cast<int>(maxX - width / 2);
    else if (pointer < minX)
      x = static_cast<int>(minX - width / 2);
  }
  // Worked out from the position even at rest: with ends 590 and 820, a centre at 705 gives 115 /
  // 230 = 0.5. The test avoids dividing by zero before a range is set.
  if (maxX != minX) value = ((x + width / 2) - minX) / (maxX - minX);
  animate(dt);
}

void SliderWidget::draw(platform::Device* device) {
  track.draw(device);
  ImageWidget::draw(device);
}

void SliderWidget::reloadTextures() {
  ImageWidget::reloadTextures();
  track.reloadTextures();
}
