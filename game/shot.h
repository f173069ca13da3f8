#pragma once
// A gun shot: a flat sprite flying along its own up axis until its lifetime
// ends or it leaves the field. The base of every projectile; the target that
// it hits scales `damage` and clears `alive`.

#include <string>

#include "engine/vec3.h"
#include "game/space_object.h"

inline constexpr float SHOT_SPEED = 1000;

// Past these the field ends for the projectiles that test it.
inline constexpr float FIELD_RIGHT = 500, FIELD_LEFT = -500, FIELD_TOP = 450, FIELD_BOTTOM = -400;
bool outsideField(const Vec3& position);

class Shot : public SpaceObject {
 public:
  // The sprite is name + ".tga", long along the flight axis and drawn in the
  // shot's own orientation; 3 s of life.
  virtual void setup(const std::string& name, float damage);
  void update(float dt) override;

  float damage = 0;
  // The sprite's base name, or a rocket's mesh file.
  std::string name;
};
