/*
 * Draws a textured, tinted rectangle straight in screen coordinates. create stores the placement,
 * colour and filters and enters the texture in the shared sprite table; draw finds it again by
 * name, builds four corners and sends them as a strip. Position x and z are the screen x and y,
 * while position y goes out as depth.
 */
#include "engine/screen_sprite.h"

#include "engine/texture_tables.h"
#include "engine/vertex_layouts.h"

using namespace platform;

// These multiply finished corner coordinates, so a sprite moves as well as grows: at 2, a span of
// 80 to 120 becomes 160 to 240.
float guiScaleX = 1.0f;
float guiScaleY = 1.0f;

void ScreenSprite::create(float x, float y, float z, float halfWidth, float halfHeight, const std::string& name,
                          float r, float g, float b, float a, uint32_t mipFilter_, uint32_t minFilter_,
                          uint32_t magFilter_, uint32_t mipLevels, Format format, Device* device) {
  visible = 1;
  // width and height hold half extents, measured from the centre.
  width = halfWidth;
  height = halfHeight;
  textureName = name;
  mipFilter = mipFilter_;
  minFilter = minFilter_;
  magFilter = magFilter_;
  textureWindow = TextureWindow{};
  position = Vec3(x, y, z);
  startPosition = position;
  orientation.forward = Vec3(0, 1, 0);
  orientation.up = Vec3(0, 0, -1);
  orientation.right = Vec3(1, 0, 0);
  colour.set(r, g, b, a);
  // The test keeps the slot address inside the table; when it is full, nothing is added.
  if (spriteTextureCount < SPRITE_TEXTURE_ROOM)
    spriteTextureCache.addEx(name, &spriteTextureCount, &spriteTextures[spriteTextureCount], device, mipLevels,
                             format);
}

// Only the name is passed on, because create does not keep its mipLevels and format.
void ScreenSprite::reloadTexture(Device* device) {
  if (spriteTextureCount < SPRITE_TEXTURE_ROOM)
    spriteTextureCache.add(textureName, &spriteTextureCount, &spriteTextures[spriteTextureCount], device);
}

void ScreenSprite::draw(Device* device) {
  if (!visible) return;
  const Color32 packed = packTruncated(colour);
  // With the initial axes, centre (100, 50), half size 20 by 10 and scale 1, the corners run from
  // (80, 40) to (120, 60).
  const float cx = position.x, cy = position.z;
  const float ax = orientation.right.x * width, ay = orientation.right.y * height;
  const float bx = orientation.forward.x * width, by = orientation.forward.y * height;
  const TextureWindow& w = textureWindow;
  auto corner = [&](float x, float y, float u, float v) {
    return ScreenVertex{x * guiScaleX, y * guiScaleY, position.y, 1.0f, packed, u, v};
  };
  // Top left, top right, bottom left, bottom right with the initial axes
  // (screen y grows downward).
  const ScreenVertex corners[4] = {
      corner(cx - ax - bx, cy - ay - by, w.uMin, w.vMin),
      corner(cx + ax - bx, cy + ay - by, w.uMax, w.vMin),
      corner(cx - ax + bx, cy - ay + by, w.uMin, w.vMax),
      corner(cx + ax + bx, cy + ay + by, w.uMax, w.vMax),
  };
  // Without depth test or depth writes, sprites cover each other in the order they are drawn.
  device->setRenderState(RS_ZENABLE, 0);
  device->setRenderState(RS_ZWRITEENABLE, 0);
  device->setRenderState(RS_LIGHTING, 0);
  device->setRenderState(RS_ALPHABLENDENABLE, 1);
  device->setRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  device->setRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  device->setRenderState(RS_FOGENABLE, 0);
  device->setTextureStageState(0, TSS_MIPFILTER, mipFilter);
  device->setTextureStageState(0, TSS_MINFILTER, minFilter);
  device->setTextureStageState(0, TSS_MAGFILTER, magFilter);
  device->setTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
  device->setTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);

  Texture* texture = textureAt(spriteTextures, spriteTextureCount, spriteTextureCache.find(textureName));
  currentTexture = texture;
  device->setVertexShader(FVF_SCREEN_COLOR_UV);
  device->setTexture(0, texture);
  // Four strip vertices make two triangles, 0-1-2 and 1-2-3, so the corner order above must stay
  // row by row.
  device->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, corners, sizeof(ScreenVertex));

  // Only these three states are set back; lighting, fog, blend factors and filters stay as set
  // above for whatever draws next.
  device->setRenderState(RS_ALPHABLENDENABLE, 0);
  device->setRenderState(RS_ZWRITEENABLE, 1);
  device->setRenderState(RS_ZENABLE, 1);
}
