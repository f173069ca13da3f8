#pragma once
// An obstacle field: for 30 s an unseen spawner wanders along the top of the
// field and releases pairs of tumbling rocks (asteroids or mines) that fly
// straight down and hurt the ship they touch. Each rock is one mesh of the
// field; it keeps its velocity in its frame's motionDirection, its tumble in
// spinAxis and spinSpeed, and its life in hitPoints.

#include <string>

#include "engine/vec3.h"
#include "game/space_object.h"

// Roles of a field's timers.
inline constexpr int FIELD_LIFE_TIMER = 0;
inline constexpr int FIELD_RELEASE_TIMER = 1;

class AsteroidField : public SpaceObject {
 public:
  void update(float dt) override;

  // Sets the field up on the rock mesh `modelFile` and holds every field's
  // rocks back for the warning delay.
  void start(const std::string& modelFile);
  // A new point at the top of the field for the spawner to move to.
  void pickTarget();

  std::string modelName;
  float spawnerSpeed = 0;
  float rockSpeed = 0;
  Vec3 target;

 private:
  void releaseRock(const Vec3& at);
  // The rock touched the ship: it hurts once and is spent.
  bool hitsShip(MeshInstance& rock);
};
