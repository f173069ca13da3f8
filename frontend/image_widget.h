#pragma once
// An animated picture of the menus. For now only the mouse pointer exists,
// and it only keeps its place: loading, animating and drawing come with the
// widget kit.

#include <string>

#include "platform/graphics.h"

enum BlendMode { BLEND_OPAQUE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2 };
enum WidgetKind {
  KIND_BUTTON = 0,
  KIND_CHECK_BOX = 1,
  KIND_EDIT_BOX = 2,
  KIND_RADIO = 3,
  KIND_KNOB = 4,
  KIND_PICTURE = 6,
};

class ImageWidget {
 public:
  virtual ~ImageWidget() = default;

  void load(const std::string& fileName, int blend, int kind, int mipFilter, int minFilter, int magFilter);
  void place(int x_, int y_, int width_, int height_, float depth_, uint32_t colour_);
  void update(int pointerX, int pointerY, float dt, bool clicked);
  void draw(platform::Device* device);
  virtual void reloadTextures() {}

  int x = 0, y = 0;
  int width = 0, height = 0;
  float depth = 0;
  uint32_t colour = 0;
};

// The menus' mouse pointer; its x and y are where the menus see the pointer.
extern ImageWidget cursorWidget;
