#pragma once
// The one particle-like primitive of the game: a textured quad with its own
// frame that drifts, grows, changes colour, steps through numbered frame
// images from the effect texture table and ends itself. Its owner updates
// it, draws it in the alpha pass and deletes it once `active` is 0.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/body_frame.h"
#include "engine/color.h"
#include "engine/recycled_blocks.h"
#include "platform/graphics.h"

// loops and loopsLeft at or above this play for ever.
inline constexpr int EFFECT_ENDLESS_LOOPS = 9999;
// The half extents never shrink below this.
inline constexpr float EFFECT_MIN_HALF_EXTENT = 0.01f;

class SpriteEffect {
 public:
  // Frames resolved by name: they must already be in the effect table.
  SpriteEffect(float x, float y, float z, float halfWidth, float halfHeight, const std::string& baseName,
               const std::string& extension, int srcBlend, int destBlend, int alphaOp, int colorOp, float r, float g,
               float b, float a, float dr, float dg, float db, float da, int frameCount, float frameTime, int loops,
               float dirX, float dirY, float dirZ, float speed, float drag, uint8_t depthTest);
  // Frames at firstIndex, firstIndex + 1, ... of the effect table, without a lookup.
  SpriteEffect(float x, float y, float z, float halfWidth, float halfHeight, const std::string& baseName,
               const std::string& extension, int srcBlend, int destBlend, int alphaOp, int colorOp, float r, float g,
               float b, float a, float dr, float dg, float db, float da, int frameCount, float frameTime, int loops,
               float dirX, float dirY, float dirZ, float speed, float drag, uint8_t depthTest, int firstIndex);

  // Effects are made and deleted by the hundred in play.
  static void* operator new(std::size_t size) { return takeRecycledBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { giveBackRecycledBlock(block, size); }

  void setGrowth(float widthGrowth_, float heightGrowth_);
  void update(float dt);
  // Both draw the current frame in the vertex format FVF_POSITION_COLOR_UV
  // and under the world transform the caller set. `renderFacing` turns the
  // quad toward the camera and sets the effect's texture operations;
  // `render` uses the effect's own frame and leaves the operations alone.
  void renderFacing(const BodyFrame& camera, platform::Device* device);
  void render(platform::Device* device);
  // After a device restore: every frame into the effect table in order, then
  // the indices again.
  void reloadTextures(platform::Device* device);
  // Each frame's index looked up by its own name.
  void resolveTextures();

  // The frame file names: "%s.%s" for fewer than two frames, else "%s%d.%s"
  // numbered from 0.
  static std::vector<std::string> frameFileNames(const std::string& baseName, const std::string& extension,
                                                 int frameCount);
  // This effect's frame names, as set up.
  std::vector<std::string> frameNames() const { return frameFileNames(baseName, extension, frameNameCount); }
  // The effect-table index of frame i (0 <= i < frameNameCount).
  int frameIndex(int i) const {
    return irregularFrameIndices.empty() ? firstFrameIndex + i : irregularFrameIndices[static_cast<size_t>(i)];
  }
  std::vector<int> frameIndices() const;

  uint8_t facesCamera = 1;
  uint8_t depthTest = 0;
  int srcBlend = 0, destBlend = 0;
  int alphaOp = 0, colorOp = 0;
  float width = 0, height = 0;
  float widthGrowth = 0, heightGrowth = 0;
  int frameCount = 0;
  int currentFrame = 0;
  float frameTime = 0;
  float frameTimer = 0;
  int loopsLeft = 0;
  int loops = 0;
  uint8_t active = 0;
  uint8_t visible = 0;
  Color colour;
  Color colourRate;
  BodyFrame frame;
  // What the frame names are made from; names are made only to look them
  // up, so a new effect costs no list of names.
  std::string baseName;
  std::string extension;
  int frameNameCount = 0;

 private:
  void setup(float x, float y, float z, float halfWidth, float halfHeight, const std::string& baseName,
             const std::string& extension, int srcBlend, int destBlend, int alphaOp, int colorOp, float r, float g,
             float b, float a, float dr, float dg, float db, float da, int frameCount, float frameTime, int loops,
             float dirX, float dirY, float dirZ, float speed, float drag, uint8_t depthTest);
  void drawQuad(const Vec3& right, const Vec3& up, platform::Device* device, bool setOperations);

  // Frames lie in a row of the table from firstFrameIndex, as they do when
  // they were added in order in one go; only otherwise is each one's index
  // kept.
  int firstFrameIndex = 0;
  std::vector<int> irregularFrameIndices;
  // The axes renderFacing made last, for this offset from the effect to the camera.
  bool facingMade = false;
  Vec3 facingOffset, facingRight, facingUp;
};
