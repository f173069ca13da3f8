/*
 * Sets up, animates and draws one textured quad whose images come from the shared effect texture
 * table. Both constructors run setup and differ only in how they reach the table indices: by a
 * name search or from a given first index. update then moves size, position, colour and frame
 * forward and clears active when the effect is over. The two render calls choose the axes and
 * leave the rest to drawQuad, which changes nothing in the effect itself. Texture binding goes
 * through the shared currentTexture, so an image already bound is not bound again.
 */
#include "engine/sprite_effect.h"

#include <cstdio>
#include <cstring>

#include "engine/texture_tables.h"
#include "engine/vertex_layouts.h"

using namespace platform;

SpriteEffect::SpriteEffect(float x, float y, float z, float halfWidth, float halfHeight, const std::string& baseName,
                           const std::string& extension, int srcBlend_, int destBlend_, int alphaOp_, int colorOp_,
                           float r, float g, float b, float a, float dr, float dg, float db, float da,
                           int frameCount_, float frameTime_, int loops_, float dirX, float dirY, float dirZ,
                           float speed, float drag, uint8_t depthTest_) {
  setup(x, y, z, halfWidth, halfHeight, baseName, extension, srcBlend_, destBlend_, alphaOp_, colorOp_, r, g, b, a,
        dr, dg, db, da, frameCount_, frameTime_, loops_, dirX, dirY, dirZ, speed, drag, depthTest_);
  resolveTextures();
}

SpriteEffect::SpriteEffect(float x, float y, float z, float halfWidth, float halfHeight, const std::string& baseName,
                           const std::string& extension, int srcBlend_, int destBlend_, int alphaOp_, int colorOp_,
                           float r, float g, float b, float a, float dr, float dg, float db, float da,
                           int frameCount_, float frameTime_, int loops_, float dirX, float dirY, float dirZ,
                           float speed, float drag, uint8_t depthTest_, int firstIndex) {
  // The names are stored here too, because reloadTextures needs them after a device restore. Only
  // the lookup is skipped, so the caller must know that the frames lie in a row from firstIndex.
  setup(x, y, z, halfWidth, halfHeight, baseName, extension, srcBlend_, destBlend_, alphaOp_, colorOp_, r, g, b, a,
        dr, dg, db, da, frameCount_, frameTime_, loops_, dirX, dirY, dirZ, speed, drag, depthTest_);
  firstFrameIndex = firstIndex;
  irregularFrameIndices.clear();
}

namespace {

// Frame i of `count` frames named after base and extension, written into
// `name`, which keeps its room from one name to the next.
void makeFrameName(std::string& name, const std::string& base, const std::string& extension, int count, int i) {
  name.assign(base);
  // With base "smoke", extension "tga" and i = 3, a count of 4 gives "smoke3.tga"; a count of 1
  // gives "smoke.tga" whatever i is.
  if (count >= 2) {
    char number[12];
    const int digits = std::snprintf(number, sizeof number, "%d", i);
    name.append(number, static_cast<size_t>(digits));
  }
  name += '.';
  name += extension;
}

// The one name being looked up at a time.
std::string& nameScratch() {
  // One string serves every effect, so a name in it lasts only until the next one is made, and its
  // users must share a thread.
  static std::string name;
  return name;
}

}  // namespace

std::vector<std::string> SpriteEffect::frameFileNames(const std::string& baseName, const std::string& extension,
                                                      int frameCount) {
  const int count = frameCount < 2 ? 1 : frameCount;
  std::vector<std::string> names(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) makeFrameName(names[static_cast<size_t>(i)], baseName, extension, frameCount, i);
  return names;
}

std::vector<int> SpriteEffect::frameIndices() const {
  std::vector<int> indices;
  for (int i = 0; i < frameNameCount; ++i) indices.push_back(frameIndex(i));
  return indices;
}

void SpriteEffect::setup(float x, float y, float z, float halfWidth, float halfHeight, const std::string& baseName_,
                         const std::string& extension_, int srcBlend_, int destBlend_, int alphaOp_, int colorOp_,
                         float r, float g, float b, float a, float dr, float dg, float db, float da, int frameCount_,
                         float frameTime_, int loops_, float dirX, float dirY, float dirZ, float speed, float drag,
                         uint8_t depthTest_) {
  depthTest = depthTest_;
  srcBlend = srcBlend_;
  destBlend = destBlend_;
  alphaOp = alphaOp_;
  colorOp = colorOp_;
  width = halfWidth;
  height = halfHeight;
  facesCamera = 1;
  baseName = baseName_;
  extension = extension_;
  // There is at least one name even for a count of 0, while frameCount keeps the caller's value.
  // With frameCount 0 or 1 each frame step in update therefore ends a loop.
  frameNameCount = frameCount_ < 2 ? 1 : frameCount_;
  active = 1;
  visible = 1;
  currentFrame = 0;
  frameTimer = 0;
  frame.position = Vec3(x, y, z);
  colour.set(r, g, b, a);
  colourRate.set(dr, dg, db, da);
  frameCount = frameCount_;
  frameTime = frameTime_;
  loops = loops_;
  loopsLeft = loops_;
  frame.setMotion(dirX, dirY, dirZ, speed, drag);
  widthGrowth = 0;
  heightGrowth = 0;
}

void SpriteEffect::setGrowth(float widthGrowth_, float heightGrowth_) {
  widthGrowth = widthGrowth_;
  heightGrowth = heightGrowth_;
}

void SpriteEffect::update(float dt) {
  if (!active || !visible) return;
  width += widthGrowth * dt;
  height += heightGrowth * dt;
  // Negative growth would otherwise carry an extent through zero and mirror the quad.
  if (width < EFFECT_MIN_HALF_EXTENT) width = EFFECT_MIN_HALF_EXTENT;
  if (height < EFFECT_MIN_HALF_EXTENT) height = EFFECT_MIN_HALF_EXTENT;
  frame.integrateMotion(dt);
  colour.add(colourRate.r * dt, colourRate.g * dt, colourRate.b * dt, colourRate.a * dt);
  // Written as a negation so that an alpha that is not a number ends the effect as well.
  if (!(colour.a > 0)) active = 0;  // faded out; the frames still step this once

  frameTimer += dt;
  // At most one frame is stepped per update, however large dt is. With frameTime 0.1 and dt 0.04
  // the timer reads 0.04, 0.08, 0.12, so the step comes on the third update.
  if (!(frameTimer > frameTime)) return;
  frameTimer = 0;  // the excess is dropped
  if (++currentFrame < frameCount) return;
  currentFrame = 0;
  // With 4 frames and loops 2, the fourth step leaves loopsLeft at 1 and the eighth at 0, which
  // ends the effect. A loops value of 0 drops to -1 at the first wrap and so plays once, like 1.
  if (loopsLeft < EFFECT_ENDLESS_LOOPS) --loopsLeft;
  if (loopsLeft <= 0) active = 0;  // shows frame 0 until the owner deletes it
}

void SpriteEffect::resolveTextures() {
  // Each frame is looked up by its own name; the table's names are unique, so
  // a frame found where the row from the first frame puts it needs no search.
  std::string& name = nameScratch();
  irregularFrameIndices.clear();
  makeFrameName(name, baseName, extension, frameNameCount, 0);
  // A name that is not in the table gives the number of entries, an index past the last texture;
  // textureAt then returns none and the quad is drawn untextured.
  firstFrameIndex = effectTextureCache.find(name);
  const auto& entries = effectTextureCache.entries;
  for (int i = 1; i < frameNameCount; ++i) {
    makeFrameName(name, baseName, extension, frameNameCount, i);
    const size_t inRow = static_cast<size_t>(firstFrameIndex) + static_cast<size_t>(i);
    if (irregularFrameIndices.empty() && inRow < entries.size() && entries[inRow].name == name) continue;
    // The first frame found out of the row switches the effect to the explicit list. The frames
    // matched so far are written down first, so that a position in the list equals the frame
    // number: with frame 0 at 20 and frame 2 at 35, the list becomes 20, 21, 35. From then on
    // every frame must be appended, even one that would fit the row.
    if (irregularFrameIndices.empty())
      for (int k = 0; k < i; ++k) irregularFrameIndices.push_back(firstFrameIndex + k);
    irregularFrameIndices.push_back(effectTextureCache.find(name));
  }
}

void SpriteEffect::reloadTextures(Device* device) {
  // Effects that share images may each come here, since add skips a name the table already has.
  // The room test keeps the slot passed to add inside the array.
  for (const std::string& name : frameNames())
    if (effectTextureCount < EFFECT_TEXTURE_ROOM)
      effectTextureCache.add(name, &effectTextureCount, &effectTextures[effectTextureCount], device);
  // The refilled table may hold the images in another order, so earlier indices, including a given
  // firstIndex, no longer count.
  resolveTextures();
}

void SpriteEffect::renderFacing(const BodyFrame& camera, Device* device) {
  if (!active || !visible) return;
  // The turn depends on nothing but the offset to the camera, so it is made
  // again only when that changes: a still effect under a still camera turns once.
  const Vec3 offset = camera.position - frame.position;
  // The comparison is by bytes, so 0 and -0 differ; that costs one extra turn and nothing else.
  if (!facingMade || std::memcmp(&offset, &facingOffset, sizeof offset) != 0) {
    // A fresh frame is turned instead of the effect's own, whose axes render uses and whose motion
    // goes on unaffected.
    BodyFrame facing;
    facing.position = frame.position;
    facing.turnToward(facing.forward, camera.position);
    facingRight = facing.right;
    facingUp = facing.up;
    facingOffset = offset;
    facingMade = true;
  }
  drawQuad(facingRight, facingUp, device, true);
}

void SpriteEffect::render(Device* device) {
  if (!active || !visible) return;
  drawQuad(frame.right, frame.up, device, false);
}

void SpriteEffect::drawQuad(const Vec3& right, const Vec3& up, Device* device, bool setOperations) {
  const Color32 packed = packTruncated(colour);
  // width and height are half extents: a width of 2 makes the quad 4 units across.
  const Vec3 R = right * width, U = up * height, P = frame.position;
  auto vertex = [packed](const Vec3& at, float u, float v) { return ColouredVertex{at.x, at.y, at.z, packed, u, v}; };
  // Strip order: the triangles are corners 0, 1, 2 and 1, 2, 3. u is 0 on the +right side and 1 on
  // the other.
  const ColouredVertex quad[4] = {
      vertex(P + R + U, 0, 0),
      vertex(P - R + U, 1, 0),
      vertex(P + R - U, 0, 1),
      vertex(P - R - U, 1, 1),
  };
  device->setRenderState(RS_LIGHTING, 0);
  device->setRenderState(RS_FOGENABLE, 0);
  device->setRenderState(RS_ALPHABLENDENABLE, 1);
  setTextureSampling(device);
  // One flag drives both depth writing and depth testing; with 0 the quad covers whatever was
  // drawn before it and leaves no depth behind.
  device->setRenderState(RS_ZWRITEENABLE, depthTest);
  device->setRenderState(RS_ZENABLE, depthTest);
  device->setRenderState(RS_SRCBLEND, static_cast<uint32_t>(srcBlend));
  device->setRenderState(RS_DESTBLEND, static_cast<uint32_t>(destBlend));
  if (setOperations) {
    device->setTextureStageState(0, TSS_COLOROP, static_cast<uint32_t>(colorOp));
    device->setTextureStageState(0, TSS_ALPHAOP, static_cast<uint32_t>(alphaOp));
  }
  // frameIndex does not check its argument, so the range is tested here; -1 makes textureAt return
  // none.
  const int index = currentFrame >= 0 && currentFrame < frameNameCount ? frameIndex(currentFrame) : -1;
  Texture* texture = textureAt(effectTextures, effectTextureCount, index);
  // This holds only while code that binds stage 0 by other means keeps currentTexture in step.
  if (texture != currentTexture) {
    device->setTexture(0, texture);
    currentTexture = texture;
  }
  device->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(ColouredVertex));
}
