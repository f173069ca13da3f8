#pragma once
// A line of text in the bitmap font: a label or, with a callback, a text
// button that lights up and grows under the pointer and fires on a click or,
// as its screen's default button, on Enter. Nearly every menu button is one.

#include <string>

#include "engine/bitmap_font.h"
#include "engine/color.h"
#include "engine/vec3.h"

// A text keeps at most this many characters (names read from files can be longer).
inline constexpr size_t TEXT_WIDGET_LIMIT = 102;
// How far a hovered button grows, and how fast (units per second).
inline constexpr float TEXT_HOVER_GROWTH = 1.15f;
inline constexpr float TEXT_GROW_SPEED = 50.0f;
inline constexpr float TEXT_SHIFT_SPEED = 25.0f;

class TextWidget;
using TextCallback = void (*)(TextWidget*);

class TextWidget {
 public:
  TextWidget() = default;
  TextWidget(const std::string& text, float x, float y, float z, float size, float height, float r, float g, float b,
             float a, int alignment, float shadowOffset, BitmapFont* font) {
    set(text, x, y, z, size, height, r, g, b, a, alignment, shadowOffset, font);
  }

  // Every field: drawn position, size and colour as given, the width
  // measured, visible, not the default, no callback.
  void set(const std::string& text, float x, float y, float z, float size, float height, float r, float g, float b,
           float a, int alignment, float shadowOffset, BitmapFont* font);
  void setOnClick(TextCallback callback) { onClick = callback; }
  void update(int px, int py, float dt, bool clicked);
  void draw(platform::Device* device);

  // Strict on every side; where x lies depends on the alignment.
  bool inHitBox(int px, int py) const;

  bool visible = false;
  std::string text;
  Vec3 position;
  Vec3 drawnPosition;
  float size = 0;
  float height = 0;
  float drawnSize = 0, drawnHeight = 0;
  float width = 0;
  Color drawnColour;
  Color colour;
  int alignment = ALIGN_LEFT;
  bool hovered = false;
  float shadowOffset = 0;
  BitmapFont* font = nullptr;
  TextCallback onClick = nullptr;
  bool isDefault = false;
};
