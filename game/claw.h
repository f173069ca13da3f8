#pragma once
// A homing attacker: it flies down the field until level with the player,
// homes on the ship, fires one cluster rocket within 300 units, then breaks
// away to one edge and never attacks again. Every kill drops a bonus.

#include <cstdint>

#include "game/enemy.h"

class Claw : public Enemy {
 public:
  void update(float dt) override;
  // The argument is ignored: always "claw.x". The one waypoint is the
  // player's position now.
  void loadModel(const std::string& meshFile) override;
  // One enemy cluster rocket along the nose, unless dead or cooling down.
  virtual void fireRocket();

  uint8_t attacked = 0;  // set once the attack run is over
};
