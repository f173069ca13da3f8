#include "engine/background.h"

#include <cmath>

#include "engine/texture_tables.h"
#include "engine/utilities.h"
#include "engine/vertex_layouts.h"

using namespace platform;

ScrollingQuad background;
DustField dustField;

std::string backgroundPictureName(int episode) { return "space" + std::to_string(episode) + ".jpg"; }

void ScrollingQuad::init(const std::string& name, float centreX, float centreY, float centreZ, float halfX_,
                         float halfZ_, float heightOffset_, float textureRepeat_, float uSpeed_, float vSpeed_,
                         Device* device) {
  textureName = name;
  centre = Vec3(centreX, centreY, centreZ);
  halfX = halfX_;
  halfZ = halfZ_;
  heightOffset = heightOffset_;
  textureRepeat = textureRepeat_;
  uSpeed = uSpeed_;
  vSpeed = vSpeed_;
  uOffset = 0;
  vOffset = 0;
  // One level in the file's own format: the picture is only ever magnified,
  // so the draw samples no mip chain.
  if (effectTextureCount < EFFECT_TEXTURE_ROOM)
    effectTextureCache.addEx(name, &effectTextureCount, &effectTextures[effectTextureCount], device, 1,
                             FORMAT_UNKNOWN);
}

namespace {
float wrappedOffset(float offset) {
  // The overshoot is dropped: 1.02 becomes 0, not 0.02. Apart from that small step, falling from 1
  // to 0 shifts the coordinates by textureRepeat, so the picture lines up again only when the
  // repeat is a whole number.
  if (offset > 1) return 0;
  if (offset < 0) return 1;
  return offset;
}
}  // namespace

void ScrollingQuad::scroll(float dt) {
  uOffset = wrappedOffset(uOffset + uSpeed * dt);
  vOffset = wrappedOffset(vOffset + vSpeed * dt);
}

void ScrollingQuad::draw(Device* device) {
  const float x0 = centre.x - halfX, x1 = centre.x + halfX;
  const float z0 = centre.z - halfZ, z1 = centre.z + halfZ;
  const float y = centre.y + heightOffset, r = textureRepeat;
  const Color32 white = 0xFFFFFFFF;
  // Half the picture's width and height, times the repeat, scrolling through it.
  const ColouredVertex quad[4] = {
      {x1, y, z1, white, (uOffset + 0.5f) * r, (1 - vOffset) * r},
      {x1, y, z0, white, (uOffset + 0.5f) * r, (0.5f - vOffset) * r},
      {x0, y, z1, white, uOffset * r, (1 - vOffset) * r},
      {x0, y, z0, white, uOffset * r, (0.5f - vOffset) * r},
  };
  device->setTextureStageState(0, TSS_ADDRESSU, TADDRESS_WRAP);
  device->setTextureStageState(0, TSS_ADDRESSV, TADDRESS_WRAP);
  device->setRenderState(RS_ZWRITEENABLE, 0);
  device->setRenderState(RS_ZENABLE, 0);
  device->setRenderState(RS_LIGHTING, 0);
  device->setRenderState(RS_FOGENABLE, 0);
  // The picture is magnified all over the screen at every back-buffer size
  // offered, where a mip filter samples the same texels as none; without it
  // the rasteriser skips the level selection on the largest quad of the frame.
  device->setTextureStageState(0, TSS_MIPFILTER, TEXF_NONE);
  device->setTextureStageState(0, TSS_MINFILTER, TEXF_LINEAR);
  device->setTextureStageState(0, TSS_MAGFILTER, TEXF_LINEAR);
  device->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device->setTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  device->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
  device->setTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
  device->setRenderState(RS_DITHERENABLE, 1);

  Texture* picture = textureAt(effectTextures, effectTextureCount, effectTextureCache.find(textureName));
  device->setTexture(0, picture);
  currentTexture = picture;
  device->setVertexShader(FVF_POSITION_COLOR_UV);
  device->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(ColouredVertex));
  device->setRenderState(RS_DITHERENABLE, 0);
}

namespace {
// randomInt (0, trunc (span)), the span as the game truncates it.
float randomWithin(float span) { return static_cast<float>(randomInt(0, static_cast<int>(std::trunc(span)))); }
}  // namespace

void DustField::init(int count, const Vec3& first, const Vec3& second, const Vec3& direction, float minSpeed,
                     float maxSpeed) {
  particles.clear();
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float z = first.z + randomWithin(second.z - first.z);
    const float y = first.y + randomWithin(second.y - first.y);
    const float x = first.x + randomWithin(second.x - first.x);
    p.position = Vec3(x, y, z);
    // The random part comes from a truncated span: speeds 2.5 to 4.2 differ by 1.7, so randomInt
    // gets 0 and 1 as its bounds. The direction is not normalised, so its length scales the speed
    // too.
    p.velocity = direction * (minSpeed + randomWithin(maxSpeed - minSpeed));
    particles.push_back(p);
  }
  firstCorner = first;
  secondCorner = second;
}

void DustField::update(float dt) {
  for (Particle& p : particles) {
    p.position += p.velocity * dt;
    float* axes[3] = {&p.position.x, &p.position.y, &p.position.z};
    const float lows[3] = {firstCorner.x, firstCorner.y, firstCorner.z};
    const float highs[3] = {secondCorner.x, secondCorner.y, secondCorner.z};
    // The upper test runs first and the overshoot is lost: with corners at -10 and 10, a value of
    // 10.5 becomes -10, which the second pass leaves alone.
    for (int a = 0; a < 3; ++a)
      if (*axes[a] > highs[a]) *axes[a] = lows[a];
    for (int a = 0; a < 3; ++a)
      if (*axes[a] < lows[a]) *axes[a] = highs[a];
  }
}

void DustField::draw(Device* device) {
  device->setRenderState(RS_ZWRITEENABLE, 0);
  device->setRenderState(RS_ZENABLE, 0);
  device->setRenderState(RS_ALPHABLENDENABLE, 1);
  setTextureSampling(device);
  device->setTexture(0, nullptr);
  currentTexture = nullptr;
  device->setRenderState(RS_POINTSPRITEENABLE, 1);
  device->setRenderState(RS_POINTSCALEENABLE, 1);
  device->setRenderState(RS_POINTSIZE, floatBits(1.5f));
  device->setRenderState(RS_POINTSIZE_MIN, floatBits(1.2f));
  device->setRenderState(RS_POINTSIZE_MAX, floatBits(2.5f));
  if (particles.empty()) return;
  // All points in one draw: a draw per point costs the driver far more than
  // the point itself. The buffer keeps its room from frame to frame.
  points_.clear();
  for (const Particle& p : particles)
    points_.push_back({p.position.x, p.position.y, p.position.z, packTruncated(p.r, p.g, p.b, p.a), 0, 0});
  device->drawPrimitiveUP(PRIMITIVE_POINT_LIST, static_cast<uint32_t>(points_.size()), points_.data(),
                          sizeof(ColouredVertex));
}
