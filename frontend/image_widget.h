#pragma once
// The animated picture of the menus: backgrounds, dialog boxes, picture
// buttons, check boxes, radio buttons, slider knobs and tracks, the cursor.
// A widget shows one of three frame lists by where the pointer is (idle,
// hover, pressed) and loops through it. The lists come from ".int" files in
// "int" whose words name textures of the menu-widget table.
//
// Positions and sizes are in the 1000 x 750 virtual menu space, scaled to the
// back buffer by `guiScaleX` and `guiScaleY` when drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

enum WidgetState : int {
  WIDGET_PRESSED = 0,  // showing pressedFrames; for a slider knob: being dragged
  WIDGET_HOVER = 1,
  WIDGET_IDLE = 2,
};

enum BlendMode : int {
  BLEND_OPAQUE = 0,  // no blending; textures load with one level as R8G8B8
  BLEND_ALPHA = 1,   // source alpha over inverse source alpha
  BLEND_ADD = 2,     // one, one
};

// The kind is also the number of the list that takes the names standing
// before a file's first keyword (0 pressed, 1 hover, 2 idle); other kinds
// keep no such names.
enum WidgetKind : int {
  KIND_BUTTON = 0,
  KIND_CHECK_BOX = 1,
  KIND_EDIT_BOX = 2,
  KIND_RADIO = 3,
  KIND_KNOB = 4,
  KIND_PICTURE = 6,
};

// The filters every page passes: point mip, linear min, point mag.
inline constexpr uint32_t WIDGET_MIP_FILTER = platform::TEXF_POINT;
inline constexpr uint32_t WIDGET_MIN_FILTER = platform::TEXF_LINEAR;
inline constexpr uint32_t WIDGET_MAG_FILTER = platform::TEXF_POINT;

// Channels 0..1 as the vertices carry them.
struct WidgetColour {
  float r = 1, g = 1, b = 1, a = 1;
};

// 255 at 1 or more, 0 at 0 or less, else c x 255 + 0.5 truncated.
uint32_t packWidgetChannel(float c);
platform::Color32 packWidgetColour(const WidgetColour& colour);

class ImageWidget;
using WidgetCallback = void (*)(ImageWidget*);

class ImageWidget {
 public:
  ImageWidget() = default;
  // Virtual because sliders and edit boxes derive from it; screens still
  // keep each kind in its own typed list.
  virtual ~ImageWidget() = default;

  // Replaces the three lists from "int/<fileName>" and loads their textures;
  // sets `visible`. State, frame index and currentFrame stay until the next
  // animation step. A missing or unreadable file leaves the lists empty and
  // says so on standard error.
  void load(const std::string& fileName, BlendMode blendMode, WidgetKind widgetKind, uint32_t mip, uint32_t min,
            uint32_t mag);
  // Places the widget and starts its idle animation; depth is ignored. The
  // colour is a packed ARGB word.
  void place(int x, int y, int width, int height, float depth, uint32_t colour);
  // The pointer (virtual units) and whether the left button was released
  // this frame.
  void update(int px, int py, float dt, bool clicked);
  void draw(platform::Device* device);
  void setOnClick(WidgetCallback callback) { onClick = callback; }
  // Every frame texture again after a device reset, with the plain loader
  // (a full mip chain in the file's format, also for opaque widgets).
  virtual void reloadTextures();

  // Strictly inside on all four sides.
  bool inside(int px, int py) const { return x < px && px < x + width && y < py && py < y + height; }
  // Outside with the edges counted as inside.
  bool outside(int px, int py) const { return px < x || px > x + width || py < y || py > y + height; }

  int x = 0, y = 0;
  int width = 0, height = 0;
  std::vector<std::string> idleFrames, hoverFrames, pressedFrames;
  std::string currentFrame;
  int frameIndex = 0;
  bool visible = true;
  float framePeriod = 0;
  float frameTimer = 0;
  WidgetColour baseColour;
  WidgetColour drawnColour;
  BlendMode blend = BLEND_OPAQUE;
  WidgetState state = WIDGET_IDLE;
  WidgetKind kind = KIND_BUTTON;
  WidgetCallback onClick = nullptr;
  bool selected = false;
  bool changed = false;
  uint32_t mipFilter = 0, minFilter = 0, magFilter = 0;

 protected:
  // Every state change restarts the animation: the next step advances at once.
  void enterState(WidgetState next);
  // One animation step: a frame later when the frame timer runs out. A state
  // whose list is empty keeps the frame it shows.
  void animate(float dt);
  const std::vector<std::string>& framesOf(WidgetState s) const;
};

// The "click.wav" of every menu click, while sound is on.
void playMenuClick();

// The menus' mouse pointer; its x and y are the pointer every screen gets.
extern ImageWidget cursorWidget;

// Counts the clears of menu screens: a widget that calls out and then goes
// on compares it before and after, since a callback may delete the widget.
extern uint32_t screenClearCount;
