#include "engine/screen_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace {

// The states of a sprite's draw, in order, and its one draw.
void drawScreenQuad(Device* device, const ScreenVertex corners[4], Texture* texture, bool blended,
                    uint32_t mipFilter, uint32_t minFilter, uint32_t magFilter) {
  device->setRenderState(RS_ZENABLE, 0);
  device->setRenderState(RS_ZWRITEENABLE, 0);
  device->setRenderState(RS_LIGHTING, 0);
  device->setRenderState(RS_ALPHABLENDENABLE, blended ? 1 : 0);
  device->setRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  device->setRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  device->setRenderState(RS_FOGENABLE, 0);
  device->setTextureStageState(0, TSS_MIPFILTER, mipFilter);
  device->setTextureStageState(0, TSS_MINFILTER, minFilter);
  device->setTextureStageState(0, TSS_MAGFILTER, magFilter);
  device->setTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
  device->setTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);

  currentTexture = texture;
  device->setVertexShader(FVF_SCREEN_COLOR_UV);
  device->setTexture(0, texture);
  device->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, corners, sizeof(ScreenVertex));

  device->setRenderState(RS_ALPHABLENDENABLE, 0);
  device->setRenderState(RS_ZWRITEENABLE, 1);
  device->setRenderState(RS_ZENABLE, 1);
}

}  // namespace

void ScreenSprite::corners(ScreenVertex out[4], float shiftX, float shiftY) const {
  const Color32 packed = packTruncated(colour);
  const float cx = position.x, cy = position.z;
  const float ax = orientation.right.x * width, ay = orientation.right.y * height;
  const float bx = orientation.forward.x * width, by = orientation.forward.y * height;
  const TextureWindow& w = textureWindow;
  auto corner = [&](float x, float y, float u, float v) {
    return ScreenVertex{x * guiScaleX + shiftX, y * guiScaleY + shiftY, position.y, 1.0f, packed, u, v};
  };
  // Top left, top right, bottom left, bottom right with the initial axes
  // (screen y grows downward).
  out[0] = corner(cx - ax - bx, cy - ay - by, w.uMin, w.vMin);
  out[1] = corner(cx + ax - bx, cy + ay - by, w.uMax, w.vMin);
  out[2] = corner(cx - ax + bx, cy - ay + by, w.uMin, w.vMax);
  out[3] = corner(cx + ax + bx, cy + ay + by, w.uMax, w.vMax);
}

Texture* ScreenSprite::texture() const {
  return textureAt(spriteTextures, spriteTextureCount, spriteTextureCache.find(textureName));
}

void ScreenSprite::draw(Device* device) {
  if (!visible) return;
  ScreenVertex quad[4];
  corners(quad, 0, 0);
  drawScreenQuad(device, quad, texture(), true, mipFilter, minFilter, magFilter);
}

// ---------------------------------------------------------------- pictures

ScreenSpritePicture::~ScreenSpritePicture() { release(); }

void ScreenSpritePicture::release() {
  if (picture_) picture_->release();
  picture_ = nullptr;
  looks_.clear();
  unavailable_ = false;
}

ScreenSpritePicture::Look ScreenSpritePicture::lookOf(const ScreenSprite& sprite) {
  Look look;
  look.visible = sprite.visible != 0;
  sprite.corners(look.corners, 0, 0);
  look.texture = sprite.texture();
  look.mipFilter = sprite.mipFilter;
  look.minFilter = sprite.minFilter;
  look.magFilter = sprite.magFilter;
  return look;
}

bool ScreenSpritePicture::Look::operator==(const Look& other) const {
  // Bytes, not floats: a corner that is not a number must still match itself.
  return visible == other.visible && std::memcmp(corners, other.corners, sizeof corners) == 0 &&
         texture == other.texture && mipFilter == other.mipFilter && minFilter == other.minFilter &&
         magFilter == other.magFilter;
}

namespace {

// Every texel of every level has alpha 255, read through a lock; false when
// that cannot be known.
bool opaqueTexels(Texture* texture) {
  if (!texture) return false;
  for (uint32_t level = 0; level < texture->levelCount(); ++level) {
    SurfaceDesc desc;
    if (failed(texture->getLevelDesc(level, &desc))) return false;
    if (desc.format == FORMAT_X8R8G8B8 || desc.format == FORMAT_R8G8B8 || desc.format == FORMAT_R5G6B5) continue;
    if (desc.format != FORMAT_A8R8G8B8) return false;
    LockedRect locked;
    if (failed(texture->lockRect(level, &locked, LOCK_READ_ONLY))) return false;
    bool opaque = locked.bits != nullptr && locked.pitch >= static_cast<int>(desc.width * 4);
    for (uint32_t y = 0; opaque && y < desc.height; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch;
      for (uint32_t x = 0; x < desc.width; ++x)
        if (row[x * 4 + 3] != 0xFF) {
          opaque = false;
          break;
        }
    }
    texture->unlockRect(level);
    if (!opaque) return false;
  }
  return true;
}

bool sameViewport(const Viewport& a, const Viewport& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.minZ == b.minZ &&
         a.maxZ == b.maxZ;
}

}  // namespace

bool ScreenSpritePicture::unchanged(std::span<ScreenSprite> sprites, const Viewport& viewport) const {
  if (looks_.size() != sprites.size() || !sameViewport(viewport, viewport_)) return false;
  for (size_t i = 0; i < sprites.size(); ++i)
    if (!(lookOf(sprites[i]) == looks_[i].look)) return false;
  return true;
}

bool ScreenSpritePicture::make(std::span<ScreenSprite> sprites, Device* device, const Viewport& viewport) {
  looks_.clear();
  // Each sprite's share: every pixel its quad can touch, with a pixel to
  // spare round it, within the viewport (nothing outside it is drawn).
  for (ScreenSprite& sprite : sprites) {
    Kept kept;
    kept.look = lookOf(sprite);
    const ScreenVertex* c = kept.look.corners;
    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    kept.left = std::max(std::floor(minX) - 1, static_cast<float>(viewport.x));
    kept.top = std::max(std::floor(minY) - 1, static_cast<float>(viewport.y));
    kept.right = std::min(std::ceil(maxX) + 1, static_cast<float>(viewport.x + viewport.width));
    kept.bottom = std::min(std::ceil(maxY) + 1, static_cast<float>(viewport.y + viewport.height));
    // Hidden, off the viewport, or not a number: nothing to copy.
    kept.shown = kept.look.visible && kept.right > kept.left && kept.bottom > kept.top;
    // An upright quad of opaque colour and texels covers the pixels a whole
    // pixel inside its edges with alpha 255, whatever the filtering.
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x;
    const bool opaqueColour = std::all_of(c, c + 4, [](const ScreenVertex& v) { return v.colour >> 24 == 0xFF; });
    if (kept.shown && upright && opaqueColour && opaqueTexels(kept.look.texture)) {
      kept.opaqueLeft = std::max(std::ceil(minX) + 1, kept.left);
      kept.opaqueTop = std::max(std::ceil(minY) + 1, kept.top);
      kept.opaqueRight = std::min(std::floor(maxX), kept.right);
      kept.opaqueBottom = std::min(std::floor(maxY), kept.bottom);
    }
    looks_.push_back(kept);
  }
  // Drawn unblended, sprites that share pixels would lose what lies below.
  for (size_t i = 0; i < looks_.size(); ++i)
    for (size_t j = i + 1; j < looks_.size(); ++j) {
      const Kept &a = looks_[i], &b = looks_[j];
      if (a.shown && b.shown && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
        return false;
    }

  // As large as the back buffer and drawn through the same viewport, so every
  // vertex lands on the very same spot and the same texels are filtered.
  SurfaceDesc back;
  if (failed(device->getBackBufferDesc(&back))) return false;
  if (picture_) {
    SurfaceDesc held;
    if (failed(picture_->getLevelDesc(0, &held)) || held.width != back.width || held.height != back.height) {
      picture_->release();
      picture_ = nullptr;
    }
  }
  if (!picture_ && failed(device->createTexture(back.width, back.height, 1, USAGE_RENDER_TARGET, FORMAT_A8R8G8B8,
                                                POOL_DEFAULT, &picture_))) {
    picture_ = nullptr;
    unavailable_ = true;
    return false;
  }
  if (failed(device->setRenderTarget(picture_))) {
    unavailable_ = true;
    return false;
  }
  pictureWidth_ = static_cast<float>(back.width);
  pictureHeight_ = static_cast<float>(back.height);
  device->setViewport(viewport);
  // Unblended into a transparent picture: it keeps each sprite's own colour
  // and alpha, and pixels a sprite leaves untouched blend as nothing.
  device->clear(CLEAR_TARGET, 0, 1, 0);
  for (size_t i = 0; i < sprites.size(); ++i)
    if (looks_[i].shown)
      drawScreenQuad(device, looks_[i].look.corners, looks_[i].look.texture, false, sprites[i].mipFilter,
                     sprites[i].minFilter, sprites[i].magFilter);
  device->setRenderTarget(nullptr);
  device->setViewport(viewport);
  viewport_ = viewport;
  return true;
}

void ScreenSpritePicture::draw(std::span<ScreenSprite> sprites, Device* device) {
  Viewport viewport;
  device->getViewport(&viewport);
  // Without a picture (the device cannot make one, or not of these sprites)
  // the sprites draw themselves.
  if (unavailable_ || (!unchanged(sprites, viewport) && !make(sprites, device, viewport))) {
    looks_.clear();
    for (ScreenSprite& sprite : sprites) sprite.draw(device);
    return;
  }
  const float width = pictureWidth_, height = pictureHeight_;
  // Copies the pixels [left, right) x [top, bottom) of the picture.
  auto copy = [&](float left, float top, float right, float bottom, float z, bool blended) {
    if (right <= left || bottom <= top) return;
    // Texel for pixel: pixel centres sit on whole numbers, so the quad's edges
    // lie half a pixel before them and every pixel samples its texel's centre.
    const float x0 = left - 0.5f, y0 = top - 0.5f, x1 = right - 0.5f, y1 = bottom - 0.5f;
    const ScreenVertex quad[4] = {
        {x0, y0, z, 1.0f, 0xFFFFFFFF, left / width, top / height},
        {x1, y0, z, 1.0f, 0xFFFFFFFF, right / width, top / height},
        {x0, y1, z, 1.0f, 0xFFFFFFFF, left / width, bottom / height},
        {x1, y1, z, 1.0f, 0xFFFFFFFF, right / width, bottom / height},
    };
    drawScreenQuad(device, quad, picture_, blended, TEXF_NONE, TEXF_POINT, TEXF_POINT);
  };
  for (const Kept& k : looks_) {
    if (!k.shown) continue;
    const float z = k.look.corners[0].z;
    if (k.opaqueRight <= k.opaqueLeft || k.opaqueBottom <= k.opaqueTop) {
      copy(k.left, k.top, k.right, k.bottom, z, true);
      continue;
    }
    // Blending an opaque pixel gives the pixel itself: only the edges blend.
    copy(k.opaqueLeft, k.opaqueTop, k.opaqueRight, k.opaqueBottom, z, false);
    copy(k.left, k.top, k.right, k.opaqueTop, z, true);
    copy(k.left, k.opaqueBottom, k.right, k.bottom, z, true);
    copy(k.left, k.opaqueTop, k.opaqueLeft, k.opaqueBottom, z, true);
    copy(k.opaqueRight, k.opaqueTop, k.right, k.opaqueBottom, z, true);
  }
}
