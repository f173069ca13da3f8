#pragma once
// A burning fragment of an explosion: a fading glow flying in a straight
// line. It ends with its glow, at the latest after 4 s.

#include <string>

#include "engine/vec3.h"
#include "game/space_object.h"

inline constexpr float DEBRIS_SPEED = 150;

class Debris : public SpaceObject {
 public:
  // The glow's frames start at `flareTextureIndex`; it loops 15 to 24 times.
  void setup(const std::string& texture, const std::string& extension);
  void update(float dt) override;

  // The unit flight direction; the creator sets it after setup.
  Vec3 direction;
  std::string textureName;
  std::string textureExtension;
};
