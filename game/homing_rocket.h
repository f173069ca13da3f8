#pragma once
// The player's homing rocket: a straight rocket that lives 6 s and turns its
// nose toward the enemy nearest in angle to it.

#include "game/rocket.h"

class HomingRocket : public Rocket {
 public:
  void setup(const std::string& meshName, float damage) override;
  void update(float dt) override;
  // Picks the enemy with the smallest angle off the nose, dead or alive, the
  // first one on a tie, and turns part of the way toward it.
  void steer(float dt);
};
