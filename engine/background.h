#pragma once
// What sits behind the game: the large scrolling picture (`background`) and
// the field of drifting dust points (`dustField`) that gives a sense of speed.

#include <string>
#include <vector>

#include "engine/vec3.h"
#include "engine/vertex_layouts.h"
#include "platform/graphics.h"

// "space1.jpg" .. "space5.jpg", one per episode.
std::string backgroundPictureName(int episode);

class ScrollingQuad {
 public:
  // Stores the layout with both offsets at 0 and adds the picture to the
  // effect texture table, as one level.
  void init(const std::string& name, float centreX, float centreY, float centreZ, float halfX, float halfZ,
            float heightOffset, float textureRepeat, float uSpeed, float vSpeed, platform::Device* device);
  // Each offset that leaves 0..1 jumps to the other end (not a modulo).
  void scroll(float dt);
  // In the vertex format FVF_POSITION_COLOR_UV, under the world transform the caller set.
  void draw(platform::Device* device);

  float halfX = 0, halfZ = 0;
  float heightOffset = 0;
  float textureRepeat = 1;
  std::string textureName;
  float uOffset = 0, vOffset = 0;
  float uSpeed = 0, vSpeed = 0;
  Vec3 centre;
};

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float r = 255, g = 255, b = 255, a = 100;
};

class DustField {
 public:
  // `count` particles at random places in the box, moving along `direction`
  // at minSpeed .. maxSpeed. The draws come z, y, x, then the speed.
  void init(int count, const Vec3& firstCorner, const Vec3& secondCorner, const Vec3& direction, float minSpeed,
            float maxSpeed);
  // A particle leaving the box comes back at the opposite face. On an axis
  // whose first corner lies above the second (the game's y) both tests fire
  // and every particle settles on the first corner's value.
  void update(float dt);
  // One point per particle, all in one draw, in the vertex format the caller
  // set; states are left as they are.
  void draw(platform::Device* device);

  Vec3 firstCorner;
  Vec3 secondCorner;
  std::vector<Particle> particles;

 private:
  std::vector<ColouredVertex> points_;
};

extern ScrollingQuad background;
extern DustField dustField;
