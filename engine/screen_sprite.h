#pragma once
// A textured, coloured quad in screen space, laid out in the 1000 x 750
// virtual screen of the whole interface and scaled to the back buffer by
// `guiScaleX` and `guiScaleY`. The head-up display's bars and icons and the
// loading screen are made of them; their textures live in the sprite table.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/body_frame.h"
#include "engine/color.h"
#include "engine/vec3.h"
#include "engine/vertex_layouts.h"
#include "platform/graphics.h"

// Back-buffer pixels per unit of the virtual screen (back-buffer width / 1000).
extern float guiScaleX;
extern float guiScaleY;

// The texture window sits 0.001 inside each edge, so linear filtering does
// not pull in texels from the opposite edge.
inline constexpr float SPRITE_TEXTURE_EDGE = 0.001f;

struct TextureWindow {
  float vMin = SPRITE_TEXTURE_EDGE, vMax = 1 - SPRITE_TEXTURE_EDGE;
  float uMin = SPRITE_TEXTURE_EDGE, uMax = 1 - SPRITE_TEXTURE_EDGE;
};

class ScreenSprite {
 public:
  // position: x = screen x, y = depth (the vertex z), z = screen y, in
  // virtual units. The texture is added to the sprite table with these mip
  // levels and this format.
  void create(float x, float y, float z, float halfWidth, float halfHeight, const std::string& name, float r,
              float g, float b, float a, uint32_t mipFilter, uint32_t minFilter, uint32_t magFilter,
              uint32_t mipLevels, platform::Format format, platform::Device* device);
  void draw(platform::Device* device);
  // The quad's corners in back-buffer pixels as `draw` sends them, moved by
  // (shiftX, shiftY) pixels.
  void corners(ScreenVertex out[4], float shiftX, float shiftY) const;
  // The texture the sprite table holds under its name.
  platform::Texture* texture() const;
  // After a device restore: the texture again, but with a full mip chain in
  // the file's own format, whatever `create` was given.
  void reloadTexture(platform::Device* device);

  uint8_t visible = 0;
  float width = 0, height = 0;
  std::string textureName;
  uint32_t mipFilter = 0, minFilter = 0, magFilter = 0;
  TextureWindow textureWindow;
  Vec3 position;
  Vec3 startPosition;
  // Only forward and right are used: they span the quad and may turn it.
  BodyFrame orientation;
  Color colour;
};

// Sprites that do not overlap, drawn once, unblended, into a texture the size
// of the back buffer, and from then on copied from it texel for pixel with
// the sprites' blend (none inside an opaque sprite's edges): the same pixels,
// without filtering the sprites' own textures every frame. The picture is made again whenever a sprite's quad,
// colour, texture, filters or visibility or the viewport change. Where the
// device cannot draw into a texture, or the sprites overlap, they draw
// themselves.
class ScreenSpritePicture {
 public:
  ScreenSpritePicture() = default;
  ~ScreenSpritePicture();
  ScreenSpritePicture(const ScreenSpritePicture&) = delete;
  ScreenSpritePicture& operator=(const ScreenSpritePicture&) = delete;

  // The sprites in order, as their own draws would leave the back buffer.
  void draw(std::span<ScreenSprite> sprites, platform::Device* device);
  // Lets the texture go (before a device reset or with the device) and
  // forgets the picture.
  void release();

 private:
  // What a sprite's share of the picture depends on.
  struct Look {
    bool visible = false;
    ScreenVertex corners[4];
    platform::Texture* texture = nullptr;
    uint32_t mipFilter = 0, minFilter = 0, magFilter = 0;
    bool operator==(const Look& other) const;
  };
  // A sprite's look and the pixels its quad may touch.
  struct Kept {
    Look look;
    float left = 0, top = 0, right = 0, bottom = 0;
    // Pixels the sprite surely covers with alpha 255 (none when empty): the
    // copy need not blend them.
    float opaqueLeft = 0, opaqueTop = 0, opaqueRight = 0, opaqueBottom = 0;
    bool shown = false;  // it has pixels in the picture
  };
  static Look lookOf(const ScreenSprite& sprite);
  bool unchanged(std::span<ScreenSprite> sprites, const platform::Viewport& viewport) const;
  bool make(std::span<ScreenSprite> sprites, platform::Device* device, const platform::Viewport& viewport);

  platform::Texture* picture_ = nullptr;
  float pictureWidth_ = 1, pictureHeight_ = 1;
  std::vector<Kept> looks_;  // one per sprite; empty: no picture
  platform::Viewport viewport_;
  bool unavailable_ = false;
};
