#pragma once
// The enemies' homing rocket: slower than the player's, 4 s of life, no
// field test, and it follows the player's ship only while the ship stays
// within 60 degrees of its nose.

#include "game/shot.h"

class EnemyHomingRocket : public Shot {
 public:
  void setup(const std::string& meshName, float damage) override;
  void update(float dt) override;
};
