#pragma once
// A textured, coloured quad in screen space, laid out in the 1000 x 750
// virtual screen of the whole interface and scaled to the back buffer by
// `guiScaleX` and `guiScaleY`. The head-up display's bars and icons and the
// loading screen are made of them; their textures live in the sprite table.

#include <cstdint>
#include <string>

#include "engine/body_frame.h"
#include "engine/color.h"
#include "engine/vec3.h"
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
