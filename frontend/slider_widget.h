#pragma once
// A knob dragged along a horizontal track, giving a value 0..1 (volumes and
// brightness). The ImageWidget part is the knob; its onClick is the slider's
// per-frame callback, called with the slider before it moves, so the callback
// sees the value of the previous frame.

#include "frontend/image_widget.h"

class SliderWidget : public ImageWidget {
 public:
  void setRange(float min, float max, float startValue);
  // Moves the knob's centre to the value's place on the track.
  void setValue(float newValue);
  void update(int px, int py, float dt, bool down, bool clicked);
  // The track, then the knob.
  void draw(platform::Device* device);
  void reloadTextures() override;

  float value = 0;
  float minX = 0, maxX = 0;  // virtual x of the knob's centre at 0 and at 1
  ImageWidget track;
};
