/*
 * Loads, animates and draws the menu pictures. load fills the frame lists with texture names and
 * adds the textures to the shared menu table; place then takes the first idle frame, so it belongs
 * after load. Each update picks a state from the pointer and steps currentFrame through that
 * state's list, and draw looks the name up in the table. A click ends in the callback, after which
 * update touches nothing more.
 */
#include "frontend/image_widget.h"

#include "engine/sound_manager.h"
#include "engine/screen_sprite.h"
#include "engine/texture_tables.h"
#include "engine/vertex_layouts.h"
#include "frontend/frame_list.h"
#include "game/game_application.h"
#include "shell/application.h"
#include "shell/options.h"

ImageWidget cursorWidget;
uint32_t screenClearCount = 0;

namespace {

// Null while no application is active.
platform::Device* widgetDevice() { return activeApplication ? activeApplication->device : nullptr; }

// Adds one name to the menu-widget table; a full table or a name it refuses
// leaves the name unloaded, and it draws untextured.
void addGuiTexture(const std::string& name, bool oneLevelRgb) {
  if (guiTextureCount >= GUI_TEXTURE_ROOM) return;
  platform::Texture** slot = &guiTextures[guiTextureCount];
  if (oneLevelRgb)
    guiTextureCache.addEx(name, &guiTextureCount, slot, widgetDevice(), 1, platform::FORMAT_R8G8B8);
  else
    guiTextureCache.add(name, &guiTextureCount, slot, widgetDevice());
}

float channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; }

}  // namespace

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
uint32_t packWidgetChannel(float c) {
  if (c >= 1) return 255;
  if (!(c > 0)) return 0;  // not-a-number too
  return static_cast<uint32_t>(c * 255 + 0.5f);
}

platform::Color32 packWidgetColour(const WidgetColour& c) {
  return (packWidgetChannel(c.a) << 24) | (packWidgetChannel(c.r) << 16) | (packWidgetChannel(c.g) << 8) |
         packWidgetChannel(c.b);
}

void playMenuClick() {
  // Level 100 passes 0 and level 70 passes -3000.
  if (options.soundOn) soundManager.play("click.wav", 0, (application.soundLevel - 100) * 100.0f);
}

void ImageWidget::load(const std::string& fileName, BlendMode blendMode, WidgetKind widgetKind, uint32_t mip,
                       uint32_t min, uint32_t mag) {
  // Stored before the file is read: the choice of the first list and the texture format below
  // depend on kind and blend.
  blend = blendMode;
  kind = widgetKind;
  mipFilter = mip;
  minFilter = min;
  magFilter = mag;
  visible = true;
  idleFrames.clear();
  hoverFrames.clear();
  pressedFrames.clear();

  std::vector<std::string> words;
  if (!readFrameListWords(fileName, &words)) return;
  std::vector<std::string>* list = kind == KIND_BUTTON       ? &pressedFrames
                                   : kind == KIND_CHECK_BOX  ? &hoverFrames
                                   : kind == KIND_EDIT_BOX   ? &idleFrames
                                                             : nullptr;
  for (const std::string& word : words) {
    if (word == "onFree") {
      list = &idleFrames;
    } else if (word == "onMouse") {
      list = &hoverFrames;
    } else if (word == "onClick") {
      list = &pressedFrames;
    } else {
      addGuiTexture(word, blend == BLEND_OPAQUE);
      // Without a list, as for a picture before its first keyword, the texture is loaded but no
      // state shows it.
      if (list) list->push_back(word);
    }
  }
}

void ImageWidget::place(int x_, int y_, int width_, int height_, float /*depth*/, uint32_t colour) {
  x = x_;
  y = y_;
  width = width_;
  height = height_;
  state = WIDGET_IDLE;
  currentFrame = idleFrames.empty() ? std::string() : idleFrames.front();
  frameIndex = 0;
  framePeriod = 0.1f;
  frameTimer = 0.1f;
  // Alpha sits in the top byte: 0x80FF0000 gives red 1, green and blue 0, alpha 128/255.
  baseColour = {channel(colour, 16), channel(colour, 8), channel(colour, 0), channel(colour, 24)};
  drawnColour = baseColour;
}

const std::vector<std::string>& ImageWidget::framesOf(WidgetState s) const {
  return s == WIDGET_PRESSED ? pressedFrames : s == WIDGET_HOVER ? hoverFrames : idleFrames;
}

void ImageWidget::enterState(WidgetState next) {
  state = next;
  frameIndex = 0;
  // Negative, so the next animate call steps at once. It increments before reading: a list of
  // three shows entry 1 first, then 2, then 0, while a list of one wraps straight to 0.
  frameTimer = -1;
}

void ImageWidget::animate(float dt) {
  frameTimer -= dt;
  if (frameTimer >= 0) return;
  // Set afresh rather than added to, so a long dt moves on by one frame only.
  frameTimer = framePeriod;
  const std::vector<std::string>& frames = framesOf(state);
  if (frames.empty()) return;
  ++frameIndex;
  // load can put in a shorter list without resetting frameIndex; this check keeps the index within
  // it.
  if (frameIndex < 0 || frameIndex >= static_cast<int>(frames.size())) frameIndex = 0;
  currentFrame = frames[frameIndex];
}

void ImageWidget::update(int px, int py, float dt, bool clicked) {
  if (!visible) return;
  // A tint put into drawnColour from elsewhere lasts only until the next update of a visible
  // widget.
  drawnColour = baseColour;
  changed = false;
  const bool in = inside(px, py);
  // Only widgets with a callback react to hovering. The state test keeps the animation from
  // restarting each frame, and a pressed widget still under the pointer turns to hover here on the
  // next update without a click.
  if (onClick && in && state != WIDGET_HOVER && !clicked) enterState(WIDGET_HOVER);
  if (in && clicked) {
    enterState(WIDGET_PRESSED);
    if (kind == KIND_CHECK_BOX) {
      selected = !selected;
      changed = true;
      // The new picture shows once animate runs: in this update without a callback, in the next
      // one with it.
      load(selected ? "check_full.int" : "check_free.int", BLEND_ALPHA, KIND_CHECK_BOX, WIDGET_MIP_FILTER,
           WIDGET_MIN_FILTER, WIDGET_MAG_FILTER);
    } else if (kind == KIND_RADIO && !selected) {
      // A click can only select a radio button; on a selected one it leaves changed false.
      selected = true;
      changed = true;
      load("radio_full.int", BLEND_ALPHA, KIND_RADIO, WIDGET_MIP_FILTER, WIDGET_MIN_FILTER, WIDGET_MAG_FILTER);
    }
    if (onClick) {
      playMenuClick();
      // The callback may delete this widget: nothing of it is touched after.
      onClick(this);
      return;
    }
  }
  // A pointer exactly on the edge is neither inside nor outside, so the state holds: for x 100 and
  // width 50 that is 100 and 150.
  if (outside(px, py) && state != WIDGET_IDLE) enterState(WIDGET_IDLE);
  animate(dt);
}

void ImageWidget::draw(platform::Device* device) {
  if (!visible || !device) return;
  const platform::Color32 colour = packWidgetColour(drawnColour);
  const float left = x * guiScaleX, right = (x + width) * guiScaleX;
  const float top = y * guiScaleY, bottom = (y + height) * guiScaleY;
  // Strip order: the two triangles share the edge from top right to bottom left.
  const ScreenVertex corners[4] = {
      {left, top, 0, 1, colour, 0, 0},
      {right, top, 0, 1, colour, 1, 0},
      {left, bottom, 0, 1, colour, 0, 1},
      {right, bottom, 0, 1, colour, 1, 1},
  };
  // With depth off, the order of drawing alone decides which widget lies on top.
  device->setRenderState(platform::RS_ZWRITEENABLE, 0);
  device->setRenderState(platform::RS_ZENABLE, 0);
  // Off first, so an opaque widget needs no branch of its own.
  device->setRenderState(platform::RS_ALPHABLENDENABLE, 0);
  if (blend == BLEND_ADD) {
    device->setRenderState(platform::RS_ALPHABLENDENABLE, 1);
    device->setRenderState(platform::RS_SRCBLEND, platform::BLEND_ONE);
    device->setRenderState(platform::RS_DESTBLEND, platform::BLEND_ONE);
  } else if (blend == BLEND_ALPHA) {
    device->setRenderState(platform::RS_ALPHABLENDENABLE, 1);
    device->setRenderState(platform::RS_SRCBLEND, platform::BLEND_SRCALPHA);
    device->setRenderState(platform::RS_DESTBLEND, platform::BLEND_INVSRCALPHA);
  }
  device->setRenderState(platform::RS_FOGENABLE, 0);
  device->setRenderState(platform::RS_LIGHTING, 0);
  device->setTextureStageState(0, platform::TSS_MIPFILTER, mipFilter);
  device->setTextureStageState(0, platform::TSS_MINFILTER, minFilter);
  device->setTextureStageState(0, platform::TSS_MAGFILTER, magFilter);
  device->setTextureStageState(0, platform::TSS_COLOROP, platform::TOP_MODULATE);
  device->setTextureStageState(0, platform::TSS_ALPHAOP, platform::TOP_MODULATE);
  device->setTextureStageState(0, platform::TSS_COLORARG1, platform::TA_TEXTURE);
  device->setTextureStageState(0, platform::TSS_ALPHAARG1, platform::TA_TEXTURE);
  device->setVertexShader(platform::FVF_SCREEN_COLOR_UV);

  platform::Texture* texture = textureAt(guiTextures, guiTextureCount, guiTextureCache.find(currentFrame));
  // currentTexture records what stage 0 holds; code that binds a texture there without updating it
  // would make this skip a needed call.
  if (texture != currentTexture) {
    device->setTexture(0, texture);
    currentTexture = texture;
  }
  device->drawPrimitiveUP(platform::PRIMITIVE_TRIANGLE_STRIP, 2, corners, sizeof(ScreenVertex));

  // Blending and depth are put back for the next drawing; fog and lighting stay off.
  device->setRenderState(platform::RS_ALPHABLENDENABLE, 0);
  device->setRenderState(platform::RS_ZWRITEENABLE, 1);
  device->setRenderState(platform::RS_ZENABLE, 1);
}

void ImageWidget::reloadTextures() {
  // Only names kept in a list are loaded again, once for each time they are listed.
  for (const auto* list : {&idleFrames, &hoverFrames, &pressedFrames})
    for (const std::string& name : *list) addGuiTexture(name, false);
}
